// Handlers of the settings, name entry and customization controls, and the music volume.
#include <cmath>

#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/screen_flow.h"
#include "platform/audio_source.h"
#include "platform/scene.h"

namespace chessroom::game {

void mainScript::onToPromoteSliderValueChange(float val) {
    const int v = static_cast<int>(std::lround(val));
    toPromoteVal = v < 0 ? 0 : (v > 4 ? 4 : v);
}

void mainScript::onAILevelSliderValueChange(float val) {
    const int v = static_cast<int>(std::lround(val));
    chessDifficulty = v < 1 ? 1 : (v > 4 ? 4 : v);
}

void mainScript::onPlayerColorSelected(int val) {
    player1isWhite = val == 0;
    setPlayerColorInUI();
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

void mainScript::onMusicSliderValueChange(float val) {
    musicVol = val < 0 ? 0 : (val > 1 ? 1 : val);
    setMenuMusicVol(1);
}

// The music plays on the camera's audio source at the music volume times the factor of the
// current place (1 in the menus, 0.6 in a game).
void mainScript::setMenuMusicVol(float factor) {
    if (platform::Node* cam = refs_->board.camera.camera.get())
        if (auto* music = cam->get<platform::AudioSource>()) music->setVolume(musicVol * factor);
}

void mainScript::goToCustomize() {
    switchScreen(ui::screen::Customize);
    screens_->setTitleTarget(1);
    cameraSwitchMode(CUSTOMIZE);
}

void mainScript::onClickChangePiecesTexture() {
    selectedPieceType = (selectedPieceType + 1) % 3;
    cameraSwitchMode(BOARD_CUSTOMIZE);
    changePieceType();
}

void mainScript::changePieceType() {
    destroyChildren(refs_->board.piecesParent.get());
    destroyChildren(refs_->board.piecesOutParent.get());
    positionToOutBoard();
    positionToBoard(false);
}

void mainScript::changeBoardBorder() {
    const int b = selectedBoardBorder >= 0 && selectedBoardBorder < 4 ? selectedBoardBorder : 3;
    for (int i = 0; i < 4; ++i)
        if (platform::Node* n = refs_->board.boardBorders[i].get()) n->setActive(i == b);
    const float h = piecesYPosArray[b];
    auto setHeight = [](platform::Node* n, float y) {
        if (!n) return;
        platform::Vec3 p = n->position();
        p.y = y;
        n->setPosition(p);
    };
    setHeight(refs_->board.boardPlaces.get(), h);
    setHeight(refs_->board.checkersParent.get(), h - 0.001f);
    if (platform::Node* pieces = refs_->board.piecesParent.get())
        for (platform::Node* piece : pieces->children()) setHeight(piece, h);
}

}  // namespace chessroom::game
