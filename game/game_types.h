// The game's shared enumerations: modes, camera views and the layer of the tappable squares.
// The controller, its camera rig and the scene builder use them; their values are stored as
// integers (the mode of the saved game) and never change.
#pragma once

#include "rules/chess_manager.h"

namespace chessroom::game {

using rules::PLAYER_1;
using rules::PLAYER_2;
using rules::TURN;

// Human against the computer, two humans on one device, one human with a score display.
enum MODE_TYPE { SINGLE_PLAYER = 0, TWO_PLAYER = 1, SOLO = 2 };
// The camera's views: the menu's, the 3D play view, the top view, the two close-ups of the
// customization screens.
enum CAMERA_MODE { MAIN_MENU = 0, NORMAL = 1, TOP = 2, CUSTOMIZE = 3, BOARD_CUSTOMIZE = 4 };
inline constexpr int kCameraModeCount = 5;

// The layer of the 64 square objects that a tap may hit.
inline constexpr int kBoardPlacesLayer = 8;

}  // namespace chessroom::game
