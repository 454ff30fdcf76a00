// Draws the scene's canvases over the 3D view: for every active canvas in sort order, its
// active nodes depth first (later nodes on top), each node's Image and then its Text, faded
// by the GroupAlpha values above it.
//
// Sprites: a sprite names an image of the asset source, or is a render texture. The sprite
// names "UI/rounded" and "UI/roundedSmall" draw a panel with rounded corners (16 and 8
// canvas units) in the image's colour, so panels need no bitmap.
#pragma once

#include "platform/scene.h"
#include "platform/window/gpu_cache.h"
#include "platform/window/ui_painter.h"

namespace chessroom::platform::window {

class UiRenderer {
  public:
    UiRenderer(UiPainter& painter, GpuCache& cache) : painter_(painter), cache_(cache) {}
    void render(Scene& scene, int screenWidth, int screenHeight);

  private:
    void drawNode(const Node& node, int screenHeight);

    UiPainter& painter_;
    GpuCache& cache_;
};

}  // namespace chessroom::platform::window
