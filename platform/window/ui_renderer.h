// Draws the scene's canvases over the 3D view: for every active canvas in sort order, its
// active nodes depth first (later nodes on top), each node's Image and then its Text, faded
// by the GroupAlpha values above it.
//
// Sprites: a sprite names an image of the asset source, or is a render texture. The sprite
// names "UI/rounded" and "UI/roundedSmall" draw a panel with rounded corners (16 and 8
// canvas units) in the image's colour, so panels need no bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/window/frame_signature.h"
#include "platform/window/gpu_cache.h"
#include "platform/window/ui_painter.h"

namespace chessroom::platform::window {

class UiRenderer {
  public:
    UiRenderer(UiPainter& painter, GpuCache& cache) : painter_(painter), cache_(cache) {}

    // Walks the canvases into a list of drawing commands and adds them to `signature`
    // (places to 1/16 pixel, colours to 1/512: finer changes do not show). What
    // lies wholly off the screen (a banner slid out of view) makes no command, so it neither
    // costs drawing nor makes an unchanged picture count as changed.
    void collect(Scene& scene, int screenWidth, int screenHeight, FrameSignature& signature);
    // Paints the commands of the last collect().
    void paint(int screenWidth, int screenHeight);
    // Takes the solid full-screen layers at the bottom of the last collect() out of what
    // paint() draws, for a caller that applies them while it draws the 3D view to the screen.
    ScreenVeil takeVeil();
    // Gives the layers taken back to paint() (when the caller could not apply them).
    void restoreVeil() { firstPainted_ = 0; }
    void render(Scene& scene, int screenWidth, int screenHeight) {
        FrameSignature unused;
        collect(scene, screenWidth, screenHeight, unused);
        paint(screenWidth, screenHeight);
    }

  private:
    enum class Kind : std::uint8_t { Image, Rounded, Text };
    struct Command {
        Kind kind = Kind::Image;
        UiRect box;
        UiColour colour;
        float fill = 1;
        float radius = 0;
        GLuint texture = 0;                 // 0: plain colour
        const std::string* text = nullptr;  // owned by the Text widget, alive this frame
        TextStyle style;
    };
    void collectNode(const Node& node, const RectFrame& parentFrame, float parentAlpha);
    bool onScreen(const UiRect& box) const;  // any part of it, in painter coordinates

    UiPainter& painter_;
    GpuCache& cache_;
    std::vector<Command> commands_;
    std::size_t firstPainted_ = 0;              // commands before it were taken as the veil
    float screenWidth_ = 0, screenHeight_ = 0;  // of the collect() running
};

}  // namespace chessroom::platform::window
