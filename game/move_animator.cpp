#include "game/move_animator.h"

#include <algorithm>
#include <cmath>

#include "game/animation_speed.h"
#include "platform/damping.h"

namespace chessroom::game {
namespace {

// A movement is a from + to pair of square names; a suffix is "[" + letter + "]".
constexpr std::size_t kPairLength = 4;
constexpr std::size_t kSuffixLength = 3;

bool hasSuffix(std::string_view queue) {
    return queue.size() > kPairLength + 1 && queue[kPairLength] == '[';
}

// Height of a hop at progress t: one arc of the given height over the step.
float hopHeight(float t, float height) {
    return height * std::sin(t * platform::kPi);
}

void setInnerHeight(platform::Node* inner, float y) {
    if (!inner) return;
    platform::Vec3 p = inner->localPosition();
    p.y = y;
    inner->setLocalPosition(p);
}

}  // namespace

std::optional<QueuedMovement> frontMovement(std::string_view queue) {
    if (queue.size() < kPairLength) return std::nullopt;
    QueuedMovement m;
    m.from = std::string(queue.substr(0, 2));
    m.to = std::string(queue.substr(2, 2));
    m.suffix = hasSuffix(queue) ? queue[kPairLength + 1] : ' ';
    m.lastOfMove = queue.size() <= kPairLength + kSuffixLength;
    return m;
}

void dropFrontMovement(std::string& queue) {
    const std::size_t length = hasSuffix(queue) ? kPairLength + kSuffixLength : kPairLength;
    queue.erase(0, std::min(length, queue.size()));
}

void MoveAnimator::start(const QueuedMovement& movement, const std::string& colour,
                         const Flight& moving, bool hops, const std::optional<Flight>& captured,
                         float now, float pace) {
    movement_ = movement;
    colour_ = colour;
    moving_ = moving;
    hops_ = hops;
    captured_ = captured.value_or(Flight{});
    moveAnimValue_ = 0;
    animStartTime_ = now;
    pace_ = pace;
}

bool MoveAnimator::advance(float now) {
    // The progress feeds back into itself; it reaches 1 at most 4 s after the start. A faster
    // pace eases over its share of the normal glide's time instead; pace 0 lands at once.
    const float elapsed = now - animStartTime_;
    if (pace_ == 1)
        moveAnimValue_ = platform::smoothStep(moveAnimValue_, 1, 0.25f * elapsed);
    else if (pace_ > 0)
        moveAnimValue_ = platform::smoothStep(0, 1, elapsed * pace_ / kNormalGlideSeconds);
    else
        moveAnimValue_ = 1;
    const float t = moveAnimValue_;
    // The moving piece slides, and hops for knights and the castling rook.
    if (platform::Node* piece = moving_.piece.get()) {
        piece->setPosition(moving_.from + (moving_.to - moving_.from) * t);
        if (hops_) setInnerHeight(moving_.innerMesh.get(), hopHeight(t, 1));
    }
    // The captured piece flies to its place beside the board: level with the board until the
    // last fifth of the step, then down onto the place.
    if (platform::Node* out = captured_.piece.get()) {
        const platform::Vec3& place = captured_.to;
        const platform::Vec3& from = captured_.from;
        if (t < 0.8f) {
            const platform::Vec3 level{place.x, out->position().y, place.z};
            out->setPosition(from + (level - from) * t);
        } else {
            out->setPosition(from + (place - from) * t);
        }
        setInnerHeight(captured_.innerMesh.get(), hopHeight(t, 3));
    }
    if (moveAnimValue_ >= 0.999f) {
        moveAnimValue_ = 1;
        return true;
    }
    return false;
}

}  // namespace chessroom::game
