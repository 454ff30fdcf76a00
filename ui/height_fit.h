// A screen's card on a short phone: laid out for touch (ui/touch_layout.h), a 640-pixel page
// is shorter than the card built for the 720-unit canvas, and the heading has moved under the
// back button. The card then takes the height there is between the heading and the foot of
// the screen, its contents arranged from its edges (a paged text, a list that pages).
#pragma once

#include <string>

#include "platform/component.h"

namespace chessroom::ui {

// On a card, a child of a screen's panel. While the panel is narrower than `designWidth`
// units (the screen's narrow layout), the card keeps inside the band from `topMargin` units
// below the panel's top to `bottomMargin` above its foot: taller than the band, it takes the
// band's height; out of it, it moves in. On a wider panel the card is as built.
class heightFit : public platform::ComponentOf<heightFit> {
  public:
    static constexpr const char* kTypeName = "heightFit";
    float designWidth = 720;
    float topMargin = 152;  // the back button and the heading under it
    float bottomMargin = 16;
    void update() override;

  private:
    bool kept_ = false;
    float builtHeight_ = 0;
};

// On a list of rows (a node whose children hold the Text `cell`, as "GAMES VS CPU/Label"):
// the cells, each fitted on its own line (textFitLine), all take the smallest of their sizes,
// so that a narrow column's list reads as one list rather than in as many sizes as captions.
class sameSizeCells : public platform::ComponentOf<sameSizeCells> {
  public:
    static constexpr const char* kTypeName = "sameSizeCells";
    std::string cell = "Label";
    void update() override;
};

}  // namespace chessroom::ui
