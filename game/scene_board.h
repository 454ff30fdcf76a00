// Builds the 3D side of the game scene: the controller object, the camera and its anchors,
// the board with its 64 tappable squares, the places beside the board, the piece templates
// of the three sets, the indicator templates, the check indicator, the promotion effect and
// the customization objects. Names and paths are the contract the controller relies on.
//
// Geometry (shared with the generated assets): 1 unit = one square, y up, the table top at
// y = 0, the board centred on the origin with file a..h along +x and rank 1..8 along +z
// (White sits at -z); square centres at x = file - 3.5, z = rank - 3.5.
#pragma once

#include <array>
#include <string>

#include "game/camera_rig.h"
#include "platform/handle.h"
#include "platform/node.h"

namespace chessroom::platform {
class Scene;
}  // namespace chessroom::platform

namespace chessroom::game {

class mainScript;

// The objects of the board side that the controller drives, as the builder made them.
struct BoardObjects {
    platform::NodeHandle controllerObject;
    platform::NodeHandle piecesParent, piecesOutParent, boardPlaces, moveIndicatorsParent;
    // Templates: the three indicators, the promotion effect, the 12 pieces of each set (in
    // the order of mainScript::piecePrefabsNames).
    platform::NodeHandle indicatorBlue, indicatorGreen, indicatorRed, promotionParticle;
    // The ring around an enemy piece that the selected piece may capture.
    platform::NodeHandle indicatorCapture;
    std::array<std::array<platform::NodeHandle, 12>, 3> piecePrefabs;
    platform::NodeHandle indicatorCheckParent, indicatorCheck, round1, round2;
    // The 16 places beside the board for the captured pieces of each colour.
    std::array<platform::NodeHandle, 16> moveOutPlacesWhite, moveOutPlacesBlack;
    CameraNodes camera;
    // Customization: the checkers' parent and surface (with the board numbers), the table
    // decorations, the two tables and the four borders.
    platform::NodeHandle checkersParent, checkers, boardNumbers, tableExtras;
    std::array<platform::NodeHandle, 2> tables;
    std::array<platform::NodeHandle, 4> boardBorders;
    // The object "music": its audio source plays the background music.
    platform::NodeHandle music;
    // "HighScoresScriptObj", carrying the high-score client.
    platform::NodeHandle highScoresObject;
};

struct GameSceneOptions {
    float screenWidth = 1280;
    float screenHeight = 720;
};

// Builds the board side of the scene and the controller object "mainScriptObj" carrying the
// controller; answers the controller (owned by the scene).
mainScript* buildBoardScene(platform::Scene& scene, const GameSceneOptions& options);

// Builds the whole game scene: the board side, then the canvas bound to the controller, then
// checks every bound operation name. Answers the controller; `error` lists missing names.
mainScript* buildGameScene(platform::Scene& scene, const GameSceneOptions& options,
                           std::string& error);

// Square name of file 0..7 and rank 0..7 ("a1" for 0, 0).
std::string squareName(int file, int rank);

}  // namespace chessroom::game
