// The widget kit the screens of the game scene are built from: anchored rectangles, styled
// text, chunky rounded buttons with centred captions, toggle rows with a switch, sliders
// with a fill and a value label, text inputs that show their text, and decorative cards.
// Every control is bound by operation name to the controller; decoration nodes never take
// pointer hits, so only the controls and the screen backdrops do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/registry.h"
#include "ui/screen_style.h"

namespace chessroom::platform {
class Scene;
class Node;
class Text;
}  // namespace chessroom::platform

namespace chessroom::ui {

// One operation a control calls, with its fixed argument if it has one.
struct Call {
    const char* op;
    platform::OpArg arg = {};
    bool fixed = false;
};
Call with(const char* op, platform::OpArg arg);

enum class ButtonStyle { Primary, Secondary, Danger };

// Text roles: size, weight, colour and alignment in one word.
enum class TextRole { Title, Heading, Body, Caption, Label, Value };

struct CanvasObjects;

class CanvasBuilder {
  public:
    // Without `objects` the builder records the widgets in a record of its own.
    CanvasBuilder(platform::Scene& scene, platform::Component& controller,
                  CanvasObjects* objects = nullptr);
    ~CanvasBuilder();
    CanvasBuilder(const CanvasBuilder&) = delete;
    CanvasBuilder& operator=(const CanvasBuilder&) = delete;

    platform::Scene& scene() { return scene_; }
    platform::Component& controller() { return controller_; }
    // Where the screen builders record the widgets the controller drives.
    CanvasObjects& objects() { return objects_; }

    platform::Node* rect(platform::Node* parent, const char* name, const Placement& at);
    // A full-screen panel; `backdrop` (alpha > 0) shields the board from taps.
    platform::Node* panel(platform::Node* parent, const char* name, platform::Color backdrop);
    // A rounded decorative card behind the widgets created after it.
    platform::Node* card(platform::Node* parent, const char* name, const Placement& at,
                         platform::Color colour = palette::kCard);
    platform::Text* text(platform::Node* parent, const char* name, const Placement& at,
                         const std::string& value, TextRole role = TextRole::Body);
    platform::Node* button(platform::Node* parent, const char* name, const Placement& at,
                           const std::string& label, std::vector<Call> calls,
                           ButtonStyle style = ButtonStyle::Secondary);
    // A row with the label on the left and a switch on the right.
    platform::Node* toggle(platform::Node* parent, const char* name, const Placement& at,
                           const std::string& label, const char* op);
    // A slider bar; `valueNames` label the whole steps from minValue up (empty: percent).
    // The value label, when `valueLabel` is set, goes to the right of the bar.
    platform::Node* slider(platform::Node* parent, const char* name, const Placement& at, float lo,
                           float hi, bool wholeNumbers, const char* op,
                           std::vector<std::string> valueNames = {},
                           platform::Node* valueLabelParent = nullptr);
    platform::Node* input(platform::Node* parent, const char* name, const Placement& at);
    platform::Node* image(platform::Node* parent, const char* name, const Placement& at,
                          platform::Color colour = {1, 1, 1, 1});
    // An image showing the chosen avatar of player `player` (0 or 1).
    platform::Node* avatar(platform::Node* parent, const char* name, const Placement& at,
                           int player);
    platform::Node* backButton(platform::Node* parent);
    // The screen's heading at the top edge (a decoration named "Header").
    platform::Text* header(platform::Node* parent, const std::string& title);

  private:
    platform::Scene& scene_;
    platform::Component& controller_;
    std::unique_ptr<CanvasObjects> own_;
    CanvasObjects& objects_;
};

// The place of a screen's heading: across the top edge, clear of the back button.
Placement headerPlacement();

// Makes `text` one line that keeps inside its rectangle (textFitLine): its font shrinks to
// `smallest` at most, and a line still too long ends in an ellipsis. Answers `text`.
platform::Text* fittedLine(platform::Text* text, float smallest);

// The screens, one builder function each (scene_canvas_menus.cpp, scene_canvas_game.cpp;
// the option screens in scene_canvas_options.h).
void buildMainMenu(CanvasBuilder& b, platform::Node* p);
void buildModeTypeSelect(CanvasBuilder& b, platform::Node* p);
void buildEnterName(CanvasBuilder& b, platform::Node* p);
void buildEnterNameSolo(CanvasBuilder& b, platform::Node* p);
void buildSelectAvatar(CanvasBuilder& b, platform::Node* p);
void buildStats(CanvasBuilder& b, platform::Node* p);
void buildHelp(CanvasBuilder& b, platform::Node* p);
void buildInfoScreen(CanvasBuilder& b, platform::Node* p, const std::string& title);
void buildInGame(CanvasBuilder& b, platform::Node* p);
void buildPromoteAsk(CanvasBuilder& b, platform::Node* p);
void buildPause(CanvasBuilder& b, platform::Node* p);
void buildGameOver(CanvasBuilder& b, platform::Node* p, bool solo);
void buildMessageBox(CanvasBuilder& b, platform::Node* p);
// The review of a game over the board, and the list of saved games (scene_canvas_review.cpp).
void buildReview(CanvasBuilder& b, platform::Node* p);
void buildLoadGame(CanvasBuilder& b, platform::Node* p);
// Points the HUD's player cards at the name inputs of the set-up screen (built later).
void wirePlayerCardNames(platform::Scene& scene);

}  // namespace chessroom::ui
