// The scene objects the controller finds once at start-up and keeps (private to game/).
#pragma once

#include <array>
#include <vector>

#include "game/main_script.h"
#include "platform/handle.h"
#include "platform/node.h"

namespace chessroom::platform {
// Holds the handles and positions that the controller's methods share through refs_, so they need
// not search the scene on each call. A handle can yield null, which is why users test get() before
// working with the result. The component types are only named here, so they are declared rather
// than included.
class Camera;
class Text;
class GroupAlpha;
class Image;
}  // namespace chessroom::platform

namespace chessroom::ui {
class notificationScript;
}

namespace chessroom::game {

struct mainScript::SceneRefs {
    platform::NodeHandle thisTransform;
    platform::NodeHandle piecesParentTrans, piecesOutParentTrans, boardPlacesParentTrans;
    platform::NodeHandle moveIndicatorsParentTrans;
    // Templates: createIndicator copies one for each marked square.
    platform::NodeHandle indicatorBlueObj, indicatorGreenObj, indicatorRedObj;
    platform::NodeHandle indicatorCheckParent, indicatorCheck, round1, round2;
    platform::NodeHandle promotionParticleObj;
    // Indexed by piece set, then by the result of pieceTypeForArray: 0 to 5 White, 6 to 11 Black.
    std::array<std::array<platform::NodeHandle, 12>, 3> piecePrefabsArray;
    // Sixteen places per colour; positionToOutBoard limits its counts to this size.
    std::array<platform::Vec3, 16> moveOutPlacesWhiteArray{}, moveOutPlacesBlackArray{};
    // Limits the ray of a tap to the board squares.
    platform::LayerMask placesLayerMask;

    platform::NodeHandle cameraObjTransform;
    platform::Handle<platform::Camera> cameraObjCamera;
    platform::NodeHandle camParentObjMainMenuTransform, camParentObjInGameTransform,
        camParentObjTopTransform, camParentObjCustomizeTransform,
        camParentObjBoardCustomizeTransform;
    platform::Mat4 perspective, ortho;

    platform::NodeHandle undoMoveBtnObj, notificationObj, blinkingTextObj, turnSwitchFadeObj;
    platform::Handle<ui::notificationScript> notifScriptComp;
    platform::Handle<platform::Text> blinkingTextText, guiScoreDisplayText;
    platform::Handle<platform::GroupAlpha> turnSwitchFadeCanvasGrp;
    platform::NodeHandle continueBtnObj;
    platform::NodeHandle checkersParentTrans, tableExtrasParentObj, boardNumberingCanvasObj;
    std::array<platform::NodeHandle, 2> tablesObjArray;
    std::array<platform::NodeHandle, 4> boardBorderObjArray;
};

}  // namespace chessroom::game
