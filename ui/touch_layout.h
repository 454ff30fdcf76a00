// The screens laid out for touch: on a phone's page a canvas unit is at least one CSS pixel,
// so that a control of 48 units is 48 CSS pixels under a finger and a 14-unit text is 14 CSS
// pixels tall. Such a screen's panel is scaled (touchScaler) and its canvas is then narrower
// than the 720 units the other screens keep on the short side; its centred content narrows to
// the width there is (narrowFit), its controls keeping their heights and its texts their
// sizes. The HUD arranges itself for the narrow canvas on its own (board_frame's
// HudShape::NarrowPortrait).
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/node.h"
#include "ui/screen_style.h"

namespace chessroom::ui {

// On a screen's panel: keeps at least one layout pixel of the display per unit on a portrait
// screen (touchScaleFor). The panel is scaled and sized so that it still covers the screen.
class touchScaler : public platform::ComponentOf<touchScaler> {
  public:
    static constexpr const char* kTypeName = "touchScaler";
    void awake() override { apply(); }
    void update() override { apply(); }

  private:
    void apply();
};

// On a screen's panel: where the panel is narrower than `designWidth` units, every rectangle
// below it that hangs from its parent's middle across (a centred card, a button, a text) has
// its offset and width across scaled by the share there is; heights, insets from a parent's edges
// and font sizes stay (a button's caption shrinks where it must, to 14 units at least).
// Pictures and square boxes keep their shape: they scale in both directions. A heading beside the
// back button moves under it, across the width, where the two no longer fit side by side.
class narrowFit : public platform::ComponentOf<narrowFit> {
  public:
    static constexpr const char* kTypeName = "narrowFit";
    float designWidth = 720;  // the content's width in units, with its margins
    // Narrowed as soon as the screen shows, before its first frame measures a text.
    void onEnable() override { update(); }
    void update() override;

  private:
    struct Kept {
        platform::NodeHandle node;
        float x, y, width, height;
        bool picture;
        bool middle;  // a child of the panel hung from its middle
    };
    void keep();
    void placeHeader(bool under);
    std::vector<Kept> kept_;
    platform::NodeHandle header_;
    Placement headerAsBuilt_;
    bool keptOnce_ = false;
    float applied_ = 1;
};

}  // namespace chessroom::ui
