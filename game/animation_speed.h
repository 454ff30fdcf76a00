// The "Animation speed" setting: how long a player waits for what the game shows between two
// moves. Normal keeps the game's own timing (a piece's glide, the computer's pause before it
// answers, the fade that hides the view turning for the next player); fast runs all of them
// kFastPace times as fast; instant does away with them: a piece is on its square in the next
// frame, the computer answers as soon as it has searched, and the view turns without a fade.
#pragma once

#include <array>
#include <string_view>

namespace chessroom::game {

enum class AnimationSpeed { Normal = 0, Fast = 1, Instant = 2 };

inline constexpr int kAnimationSpeedCount = 3;
// The names the settings row shows, by the stored value.
inline constexpr std::array<std::string_view, kAnimationSpeedCount> kAnimationSpeedNames{
    "NORMAL", "FAST", "INSTANT"};
inline constexpr float kFastPace = 3;
// About how long a piece glides at the normal speed (its progress feeds on itself frame by
// frame); the fast speed eases it over a third of this, whatever the frame rate.
inline constexpr float kNormalGlideSeconds = 1.2f;

// The stored value as a speed; anything outside the choices is normal.
constexpr AnimationSpeed animationSpeedOf(int stored) {
    return stored == 1   ? AnimationSpeed::Fast
           : stored == 2 ? AnimationSpeed::Instant
                         : AnimationSpeed::Normal;
}

// How many times as fast as normal the timed steps run; 0 for instant (no time at all).
constexpr float animationPace(AnimationSpeed speed) {
    return speed == AnimationSpeed::Normal ? 1.0f
           : speed == AnimationSpeed::Fast ? kFastPace
                                           : 0.0f;
}

// A normal wait of `seconds` at this speed (normal: exactly `seconds`).
constexpr double pacedSeconds(double seconds, AnimationSpeed speed) {
    const double pace = animationPace(speed);
    return pace > 0 ? seconds / pace : 0.0;
}

}  // namespace chessroom::game
