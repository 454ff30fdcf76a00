// Handlers of the settings and name entry controls, and the music volume.
#include <cmath>

#include "game/animation_speed.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/screen_flow.h"
#include "platform/audio_source.h"
#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace chessroom::game {

void mainScript::onToPromoteSliderValueChange(float val) {
    const int v = static_cast<int>(std::trunc(val));
    toPromoteVal = v < 0 ? 0 : (v > 4 ? 4 : v);
}

void mainScript::onAILevelSliderValueChange(float val) {
    const int v = static_cast<int>(std::trunc(val));
    chessDifficulty = v < 1 ? 1 : (v > 4 ? 4 : v);
    // The level has a slider on both set-up screens against the computer: both show it.
    for (const auto& slider : {refs_->canvas.aiLevelSlider, refs_->canvas.soloAiLevelSlider})
        if (platform::Slider* s = slider.get();
            s && s->value() != static_cast<float>(chessDifficulty))
            s->setValue(static_cast<float>(chessDifficulty), false);
}

void mainScript::onSoundEnabledToggle(bool val) {
    soundEnabled = val;
}
void mainScript::onShowLegalMovesToggle(bool val) {
    showLegalMovesEnabled = val;
}
void mainScript::onShowLastMoveToggle(bool val) {
    showLastMoveEnabled = val;
}
void mainScript::onUndoEnabledToggle(bool val) {
    undoOptionEnabled = val;
}
void mainScript::onCameraLockToggle(bool val) {
    cameraLockEnabled = val;
}
void mainScript::onTurnOrientationToggle(bool val) {
    turnOrientationEnabled = val;
}
void mainScript::onGraphicsHighToggle(bool val) {
    graphicsHighEnabled = val;
    applyGraphicsSetting();
}
void mainScript::onMultiUndoToggle(bool val) {
    multiUndoEnabled = val;
}
void mainScript::onTurnBoardToggle(bool val) {
    turnBoardEnabled = val;
}

void mainScript::onClickAnimationSpeed() {
    animationSpeed =
        (static_cast<int>(animationSpeedOf(animationSpeed)) + 1) % kAnimationSpeedCount;
    showAnimationSpeed();
}

void mainScript::showAnimationSpeed() {
    if (platform::Text* t = refs_->canvas.animationSpeedValue.get())
        t->setText(std::string(
            kAnimationSpeedNames[static_cast<std::size_t>(animationSpeedOf(animationSpeed))]));
}
void mainScript::applyGraphicsSetting() {
    if (runtime() != nullptr) runtime()->renderer().setGraphicsHigh(graphicsHighEnabled);
}

void mainScript::onMusicSliderValueChange(float val) {
    musicVol = val < 0 ? 0 : (val > 1 ? 1 : val);
    // A change made from the pause menu keeps the in-game level.
    setMenuMusicVol(bGamePaused ? kInGameMusicFactor : 1);
}

// The music plays on the audio source of the object "music" (its musicPlayer keeps a track
// going) at the music volume times the factor of the current place: 1 in the menus,
// kInGameMusicFactor in a game.
void mainScript::setMenuMusicVol(float factor) {
    if (platform::Node* music = refs_->board.music.get())
        if (auto* source = music->get<platform::AudioSource>())
            source->setVolume(musicVol * factor);
}

}  // namespace chessroom::game
