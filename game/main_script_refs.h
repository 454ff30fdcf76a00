// The scene objects the controller drives (private to game/): the board side and the screens'
// widgets as their builders handed them over, and what start-up reads from them once.
#pragma once

#include <array>

#include "game/main_script.h"
#include "game/scene_board.h"
#include "platform/handle.h"
#include "platform/layer_mask.h"
#include "platform/node.h"
#include "ui/scene_canvas.h"

namespace chessroom::platform {
class Text;
class GroupAlpha;
}  // namespace chessroom::platform

namespace chessroom::ui {
class notificationScript;
}

namespace chessroom::game {

struct mainScript::SceneRefs {
    BoardObjects board;
    ui::CanvasObjects canvas;
    // Taken at start-up: the places of the captured pieces, the layer a tap is picked on, and
    // the components of the in-game HUD.
    std::array<platform::Vec3, 16> moveOutPlacesWhiteArray{}, moveOutPlacesBlackArray{};
    platform::LayerMask placesLayerMask;
    platform::LayerMask boardPointerMask;  // the squares and the pieces' bodies
    platform::Handle<ui::notificationScript> notifScriptComp;
    platform::Handle<platform::Text> blinkingTextText, guiScoreDisplayText;
    platform::Handle<platform::GroupAlpha> turnSwitchFadeCanvasGrp;
};

}  // namespace chessroom::game
