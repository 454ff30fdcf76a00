// A scene of the room built straight from the asset catalogue: the room, the table with the
// board and its pieces in the start position, a mirror in the table top, one camera and a
// menu panel. The window backend is tested and measured against it independently of the
// game, and `chessroom --demo` shows it.
#pragma once

#include <string>

#include "assets/asset_types.h"
#include "platform/render_components.h"
#include "platform/scene.h"

namespace chessroom::app {

enum class DemoView { Menu, Game3D, Top2D };

struct DemoSceneOptions {
    DemoView view = DemoView::Menu;
    bool blur = false;
    float screenWidth = 1280;
    float screenHeight = 720;
    int pieceSet = 0;  // 0..2
};

// Builds the scene into `scene` (which should be empty).
void buildDemoScene(platform::Scene& scene, const DemoSceneOptions& options);

// Adds the catalogue's "Room" (floor, walls, window, shelf, armchair, lamp...) around a scene
// that has none, such as the game scene; the windowed game shows its board in the room.
// Answers whether it added it.
bool addRoomDressing(platform::Scene& scene);

// Converts a catalogue material to the scene's material (shared by every node using it).
platform::MaterialPtr sceneMaterial(const assets::Material& material, const std::string& name);

}  // namespace chessroom::app
