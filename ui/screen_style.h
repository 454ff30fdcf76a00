// The look of the screens: the palette, anchor presets, and the small view components that
// give the plain controls of the engine layer a visible state (a toggle's switch, a slider's
// fill and value, a text input's text) plus the canvas scaler, the orientation-dependent
// placements and the in-game player cards.
//
// The views only mirror state into their own decoration nodes; they never call the
// controller and never change a control's value, so the bindings stay the only route from
// the screens to the game.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math_types.h"
#include "platform/node.h"

namespace chessroom::platform {
class RectTransform;
}

namespace chessroom::ui {

namespace palette {
using platform::Color;
inline constexpr Color kBackdrop{0.03f, 0.05f, 0.09f, 0.62f};
inline constexpr Color kBackdropLight{0.03f, 0.05f, 0.09f, 0.30f};
inline constexpr Color kBackdropDim{0.02f, 0.03f, 0.05f, 0.72f};
inline constexpr Color kCard{0.10f, 0.13f, 0.19f, 0.94f};
inline constexpr Color kCardRow{0.16f, 0.20f, 0.28f, 1};
inline constexpr Color kPrimary{0.95f, 0.69f, 0.27f, 1};
inline constexpr Color kPrimaryEdge{0.70f, 0.45f, 0.12f, 1};
inline constexpr Color kSecondary{0.24f, 0.30f, 0.41f, 1};
inline constexpr Color kSecondaryEdge{0.13f, 0.16f, 0.23f, 1};
// Deep enough that the light caption reads at 4.5:1 and more.
inline constexpr Color kDanger{0.72f, 0.24f, 0.22f, 1};
inline constexpr Color kDangerEdge{0.48f, 0.13f, 0.12f, 1};
inline constexpr Color kTextLight{0.97f, 0.96f, 0.93f, 1};
inline constexpr Color kTextDark{0.13f, 0.10f, 0.07f, 1};
inline constexpr Color kTextMuted{0.70f, 0.75f, 0.82f, 1};
inline constexpr Color kTitle{0.98f, 0.80f, 0.42f, 1};
inline constexpr Color kSwitchOn{0.36f, 0.74f, 0.46f, 1};
inline constexpr Color kSwitchOff{0.36f, 0.39f, 0.47f, 1};
inline constexpr Color kInputFace{0.96f, 0.95f, 0.91f, 1};
// The hint in an empty input and its character count: muted, yet 4.5:1 on the input's face.
inline constexpr Color kPlaceholder{0.36f, 0.38f, 0.43f, 1};
inline constexpr Color kHudCard{0.08f, 0.10f, 0.15f, 0.80f};
inline constexpr Color kHudCardActive{0.95f, 0.69f, 0.27f, 0.95f};
inline constexpr Color kClear{0, 0, 0, 0};
// The colour badges of the set-up screen: a king of the player's colour on a plate that
// stands out from it (a white king on a dark plate, a black king on a light one).
inline constexpr Color kPieceWhite{0.98f, 0.97f, 0.94f, 1};
inline constexpr Color kPieceBlack{0.07f, 0.07f, 0.09f, 1};
inline constexpr Color kBadgeBehindWhite{0.20f, 0.24f, 0.32f, 1};
inline constexpr Color kBadgeBehindBlack{0.86f, 0.85f, 0.81f, 1};
}  // namespace palette

// Sprite names the window renderer draws as rounded panels (16 and 8 canvas units).
inline constexpr const char* kRounded = "UI/rounded";
inline constexpr const char* kRoundedSmall = "UI/roundedSmall";

// Where a rectangle sits in its parent: anchors, pivot, offset of the pivot and size.
struct Placement {
    platform::Vec2 anchorMin{0.5f, 0.5f};
    platform::Vec2 anchorMax{0.5f, 0.5f};
    platform::Vec2 pivot{0.5f, 0.5f};
    platform::Vec2 pos;
    platform::Vec2 size{100, 100};
    void applyTo(platform::RectTransform& rect) const;
};

// Anchor presets: the anchor point and the pivot coincide, so `pos` is the offset of that
// corner or edge of the node from the same corner or edge of its parent.
struct Anchor {
    platform::Vec2 point;
    Placement at(platform::Vec2 pos, platform::Vec2 size) const {
        return {point, point, point, pos, size};
    }
};
inline constexpr Anchor kCenter{{0.5f, 0.5f}};
inline constexpr Anchor kTop{{0.5f, 1}};
inline constexpr Anchor kBottom{{0.5f, 0}};
inline constexpr Anchor kLeft{{0, 0.5f}};
inline constexpr Anchor kRight{{1, 0.5f}};
inline constexpr Anchor kTopLeft{{0, 1}};
inline constexpr Anchor kTopRight{{1, 1}};
inline constexpr Anchor kBottomLeft{{0, 0}};
inline constexpr Anchor kBottomRight{{1, 0}};

// Keeps the canvas at 720 units along the screen's shorter side, so one layout serves a
// 1280x720 window, a 1920x1080 one and a 720x1280 phone alike.
class canvasScaler : public platform::ComponentOf<canvasScaler> {
  public:
    static constexpr const char* kTypeName = "canvasScaler";
    static constexpr float kReferenceShortSide = 720;
    void awake() override { apply(); }
    void update() override { apply(); }

  private:
    void apply();
};

// Places nodes one way on a landscape screen and another way on a portrait one (and, where
// an entry has one, a third way on a narrow portrait one: a phone's page); re-applies only
// when the shape changes, so widgets that move themselves are left alone. An entry with a
// vertical margin is a tall box that also keeps within its parent's height less that margin
// (a short portrait screen, a tablet's), checked every frame.
class orientationLayout : public platform::ComponentOf<orientationLayout> {
  public:
    static constexpr const char* kTypeName = "orientationLayout";
    struct Entry {
        platform::NodeHandle target;
        Placement landscape, portrait;
        float verticalMargin = -1;  // canvas units; < 0: no limit
        Placement narrow;
        bool hasNarrow = false;
        bool keepHeight = false;  // the height is someone else's (a controller's): kept
    };
    std::vector<Entry> entries;
    void add(platform::Node* target, Placement landscape, Placement portrait,
             float verticalMargin = -1);
    void add(platform::Node* target, Placement landscape, Placement portrait, Placement narrow);
    // A text set at `narrowSize` on a narrow portrait canvas and at its size as built elsewhere
    // (the largest size of its textFitLine, where it has one; that fit may shrink it to
    // `narrowSmallest` there, where that is given).
    void addNarrowFont(platform::Node* text, float narrowSize, float narrowSmallest = -1);
    void update() override;

  private:
    struct FontEntry {
        platform::NodeHandle target;
        float built, narrow;
        float builtSmallest, narrowSmallest;
    };
    std::vector<FontEntry> fonts_;
    int applied_ = -1;  // 0 landscape, 1 portrait, 2 narrow portrait, -1 not yet
};

// The switch of a toggle row: child "Background" covers the green "Track" while the toggle is
// off and hides while it is on; its child "Knob" slides to the right while the toggle is on.
class toggleSwitchView : public platform::ComponentOf<toggleSwitchView> {
  public:
    static constexpr const char* kTypeName = "toggleSwitchView";
    void update() override;
};

// Shows a slider's value: child "Fill" is a filled bar, child "Handle" rides on it, and the
// optional text node `valueText` shows `valueNames[value - minValue]` (or the percentage).
class sliderView : public platform::ComponentOf<sliderView> {
  public:
    static constexpr const char* kTypeName = "sliderView";
    platform::NodeHandle valueText;
    std::vector<std::string> valueNames;
    void update() override;
};

// Shows a text input's text in its child "Value" (or `placeholder` in a muted colour while
// empty), with a caret while it has the focus, and in its child "Count" how many of the
// characters allowed are used ("12/16") while it has the focus and some text.
class textInputView : public platform::ComponentOf<textInputView> {
  public:
    static constexpr const char* kTypeName = "textInputView";
    std::string placeholder = "Enter name";
    void update() override;

  private:
    std::string shown_;
};

// An avatar picture that follows the controller's class-wide "chosenAvatar<player>" field;
// avatar 10 (the generic "Player") has no picture and is hidden.
class avatarView : public platform::ComponentOf<avatarView> {
  public:
    static constexpr const char* kTypeName = "avatarView";
    int player = 0;
    platform::Handle<platform::Component> controller;
    void update() override;

  private:
    int shown_ = -1;
};

// A player card of the in-game HUD: the avatar and name of player `player` (0 or 1), lit up
// while that player is to move. Reads the controller's class-wide "currentTurn" field and
// the name from the name-entry input `nameInput` (its "Avatar" child is an avatarView); the second
// card hides itself while the solo score read-out `soloMarker` is shown.
//
// The "Turn" line says what the player must know: "TO MOVE", "CHECK" when the king of the
// player to move is attacked, and once the game is over "WINNER" or "DRAW" (the controller's
// fields "hudInCheck", "bGameOver" and "hudWinner": 0 or 1, -1 for a draw). The name is the
// controller's ("hudName0", "hudName1": the computer's carries " [ CPU ]"), shortened
// with an ellipsis when it is wider than the card.
//
// The "Clock" line shows "hudClock<player>" and is there only in a timed game; the
// "Captured" line shows "hudCaptured<player>" while it is not empty, whole, its pieces
// smaller when a long line would not fit the card. The view places the
// parts (board_frame's cardPartPlacement) for the card's shape, a wide card being the
// portrait one, and for whether the clock is shown.
class hudPlayerCard : public platform::ComponentOf<hudPlayerCard> {
  public:
    static constexpr const char* kTypeName = "hudPlayerCard";
    int player = 0;
    platform::Handle<platform::Component> controller;
    platform::NodeHandle nameInput, soloMarker;
    void update() override;

  private:
    void placeParts(int shape, bool timed);
    void showClockAndCaptured(platform::Component* c, int shape, bool lit);
    std::string fittedName_, fittedCaptured_;
    float fittedWidth_ = -1, fittedCapturedWidth_ = -1;
    int placed_ = -1;  // shape * 2 + timed of the parts' placement, -1 not yet
};

}  // namespace chessroom::ui
