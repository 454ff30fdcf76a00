// The menu screens: main menu, mode and player set-up, avatar picker, statistics, help and
// the plain information screens. Layouts are designed for a canvas of
// at least 720 x 720 units (the canvas scaler keeps the shorter side at 720): centred content
// fits the central square, and edge widgets are anchored to the screen's edges, so the same
// layout serves landscape and portrait screens.
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/widgets.h"
#include "ui/controller_names.h"
#include "ui/height_fit.h"
#include "ui/scene_canvas.h"
#include "ui/scene_canvas_builder.h"
#include "ui/screen_behaviours.h"
#include "ui/screen_names.h"
#include "ui/ui_decorations.h"

namespace chessroom::ui {

using platform::Node;
using platform::Vec2;

namespace {
// The main menu's column of buttons.
constexpr float kMenuButtonWidth = 360;
constexpr float kMenuButtonHeight = 54;
// The filled king figure of the colour badges (U+265A).
constexpr const char* kKingFigure = "\u265A";

// Makes a picture a button that calls `op` with the fixed whole number `arg`: its image
// takes the hits.
void tappable(CanvasBuilder& b, Node* n, const char* op, int arg) {
    if (auto* image = n->get<platform::Image>()) image->raycastTarget = true;
    n->add<platform::Button>()->onClick.add(
        platform::Binding::withArg(b.controller(), op, platform::OpArg(arg)));
}

// Lays `n` out as built on a wide canvas and at `narrow` on a phone's narrow one.
void narrowAt(orientationLayout* layout, Node* n, const Placement& narrow) {
    const auto* r = n->get<platform::RectTransform>();
    const Placement built{r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta};
    layout->add(n, built, built, narrow);
}

// A band across a narrow canvas, `left` and `right` units in from its sides, its middle `y`
// units above the canvas's middle.
Placement across(float left, float right, float y, float height) {
    return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {(left - right) / 2, y}, {-(left + right), height}};
}
}  // namespace

// A band across the top of a narrow canvas, `inset` from either side.
Placement acrossTop(float inset, float fromTop, float height) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -fromTop}, {-2 * inset, height}};
}

void buildMainMenu(CanvasBuilder& b, Node* p) {
    auto* layout = p->add<orientationLayout>();
    // A soft plate keeps the title legible over the bright wallpaper; on a narrow canvas (a
    // phone's page) it spans the width and the title shrinks to fit.
    const Placement plateAt = kTop.at({0, -22}, {560, 132});
    Node* plate = b.card(p, "TitlePlate", plateAt, {0.05f, 0.07f, 0.11f, 0.66f});
    layout->add(plate, plateAt, plateAt, acrossTop(12, 12, 104));
    // The name and the tagline lie inside the plate, one above the other.
    const Placement nameAt = kTop.at({0, -26}, {540, 84});
    platform::Text* name = b.text(p, "GameName", nameAt, "Chess Room", TextRole::Title);
    layout->add(fittedLine(name, 36)->node(), nameAt, nameAt, acrossTop(24, 14, 64));
    // Right of the knight in the plate's corner on a narrow canvas.
    const Placement taglineAt = kTop.at({0, -114}, {440, 30});
    platform::Text* tagline =
        b.text(p, "Tagline", taglineAt, "A quiet game in a cosy room", TextRole::Caption);
    tagline->color = palette::kTextLight;
    layout->add(fittedLine(tagline, 14)->node(), taglineAt, taglineAt, acrossTop(72, 80, 28));
    // A knight rocking gently in the plate's lower left corner, beside the tagline.
    Node* knight =
        b.image(plate, "TitleKnight", kBottomLeft.at({14, 8}, {46, 46}), palette::kTitle);
    knight->get<platform::Image>()->sprite = platform::makeTexture("Pieces2D/set1/wN");
    auto* rock = knight->add<uiBobAnim>();
    rock->animRotate = true;
    rock->rotateAmount = 6;
    rock->rotateSpeed = 1.6f;
    // The buttons stand over the room, clear of the pieces: in a column on the left of a
    // landscape screen (the menu camera frames the board to its right), along the bottom of a
    // portrait one (over the table in front of the board).
    const Placement landscape = kLeft.at({48, -60}, {kMenuButtonWidth, 520});
    const Placement portrait = kBottom.at({0, 30}, {kMenuButtonWidth, 520});
    // A narrow canvas: as wide as there is, from near the bottom edge, so that the column of
    // eight clears the title on a canvas of 640 units' height.
    const Placement narrow{{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-24, 506}};
    Node* column = b.rect(p, "ButtonsParent", landscape);
    layout->add(column, landscape, portrait, narrow);
    Node* contents = b.rect(column, "Contents", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    struct Entry {
        const char* name;
        const char* label;
        Call call;
    };
    const Entry entries[] = {
        {"StartBtn", "PLAY", with(op::switchScreen, std::string(screen::ModeTypeSelect))},
        {"ContinueBtn", "CONTINUE", {op::onClickContinueBtn}},
        {"LoadBtn", "LOAD", {op::goToLoadGame}},
        {"SettingsBtn", "SETTINGS", {op::goToSettings}},
        {"CustomizeBtn", "CUSTOMIZE", {op::goToCustomize}},
        {"StatsBtn", "STATS", with(op::switchScreen, std::string(screen::Stats))},
        {"AboutBtn", "ABOUT", with(op::switchScreen, std::string(screen::About))},
        {"HighScoresBtn", "HIGH SCORES", {op::goToHighScores}},
    };
    // Stacked from the top, so a hidden Continue button leaves no gap.
    auto* stack = contents->add<platform::VerticalLayout>();
    stack->spacing = 8;
    stack->fitHeight = false;
    for (const Entry& e : entries) {
        const bool play = std::string(e.name) == "StartBtn";
        // As wide as the column.
        const Placement row{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, play ? 72 : kMenuButtonHeight}};
        Node* button = b.button(contents, e.name, row, e.label, {e.call},
                                play ? ButtonStyle::Primary : ButtonStyle::Secondary);
        if (std::string(e.name) == "ContinueBtn") b.objects().continueButton = button->handle();
        if (std::string(e.name) == "HighScoresBtn") {
            // A gold dot on the top right corner invites a look at the online list.
            Node* badge =
                b.card(button, "Badge", kTopRight.at({8, 8}, {24, 24}), palette::kPrimary);
            b.card(badge, "Ring", kCenter.at({0, 0}, {12, 12}), palette::kTextLight);
            b.objects().highScoresBadge = badge->handle();
        }
    }
    b.objects().closeButton = b.button(p, "CloseBtn", kTopRight.at({-24, -24}, {60, 60}), "X",
                                       {{op::askCloseGame}}, ButtonStyle::Danger)
                                  ->handle();
}

void buildModeTypeSelect(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "SELECT MODE");
    struct Entry {
        const char* name;
        const char* label;
        const char* hint;
        int mode;
        const char* screen;
    };
    const Entry entries[] = {
        {"VsCpuBtn", "HUMAN vs CPU", "Play against the computer", 0, screen::EnterName},
        {"VsHumanBtn", "HUMAN vs HUMAN", "Two players on one device", 1, screen::EnterName},
        {"SoloBtn", "PRACTICE vs CPU", "Play White; not in the stats", 2, screen::EnterNameSolo},
    };
    float y = 150;
    for (const Entry& e : entries) {
        b.card(p, (std::string(e.name) + "Card").c_str(), kCenter.at({0, y - 22}, {480, 140}));
        b.button(p, e.name, kCenter.at({0, y}, {440, 80}), e.label,
                 {with(op::setModeType, e.mode), with(op::switchScreen, std::string(e.screen))},
                 e.mode == 0 ? ButtonStyle::Primary : ButtonStyle::Secondary);
        b.text(p, (std::string(e.name) + "Hint").c_str(), kCenter.at({0, y - 64}, {440, 30}),
               e.hint, TextRole::Caption);
        y -= 150;
    }
}

void buildEnterName(CanvasBuilder& b, Node* p) {
    // On a phone's narrow canvas the two player cards stack, each a row of avatar, name and
    // colour badge, and the options' sliders run under their labels across the width.
    auto* layout = p->add<orientationLayout>();
    layout->add(b.backButton(p), kTopLeft.at({24, -24}, {150, 60}),
                kTopLeft.at({24, -24}, {150, 60}), kTopLeft.at({12, -12}, {120, 52}));
    CanvasObjects& o = b.objects();
    platform::Text* title =
        fittedLine(b.text(p, "Title2", headerPlacement(), "HUMAN vs CPU", TextRole::Heading), 18);
    o.modeTitle = title->handleAs<platform::Text>();
    narrowAt(layout, title->node(), {{0, 1}, {1, 1}, {0.5f, 1}, {64, -12}, {-152, 52}});
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -172.0f : 172.0f;
        // The middle of the player's card on a narrow canvas, above the canvas's middle.
        const float y = i == 0 ? 202.0f : 102.0f;
        narrowAt(
            layout,
            b.card(p, i == 0 ? "Player1Card" : "Player2Card", kCenter.at({x, 136}, {324, 244})),
            across(12, 12, y, 92));
        narrowAt(
            layout,
            b.text(p, i == 0 ? "Player1Label" : "Player2Label", kCenter.at({x, 236}, {300, 30}),
                   i == 0 ? "PLAYER 1" : "PLAYER 2", TextRole::Caption)
                ->node(),
            across(80, 80, y + 34, 20));
        Node* avatar = b.avatar(p, i == 0 ? "AvatarPlayer1" : "AvatarPlayer2",
                                kCenter.at({x, 160}, {104, 104}), i);
        tappable(b, avatar, op::goToSelectAvatar, i);
        narrowAt(layout, avatar, kLeft.at({16, y}, {56, 56}));
        Node* name =
            b.input(p, i == 0 ? "NamePlayer1" : "NamePlayer2", kCenter.at({x, 56}, {290, 54}));
        name->get<platform::TextInput>()->onValueChanged.add(platform::Binding::to(
            b.controller(), i == 0 ? op::onPlayerNameInputChange1 : op::onPlayerNameInputChange2));
        narrowAt(layout, name, across(80, 80, y - 2, 48));
        // The name takes the whole of the narrower field; the count of characters, shown only
        // while a name is typed, goes under its right end, where the error (shown only while
        // there is no name) would be.
        narrowAt(layout, name->find("Value"), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0}});
        narrowAt(layout, name->find("Count"), {{1, 0}, {1, 0}, {1, 1}, {-4, 0}, {64, 20}});
        platform::Text* error = fittedLine(b.text(name, "Error", kBottom.at({0, -26}, {290, 24}),
                                                  "Please enter a name", TextRole::Caption),
                                           14);
        error->color = palette::kDanger;
        error->node()->setActive(false);
        narrowAt(layout, error->node(), {{0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 20}});
        o.nameInputs[i] = name->getHandle<platform::TextInput>();
        o.nameErrors[i] = error->node()->handle();
        // The colour badges: a king figure that the controller colours as the player's pieces,
        // on a plate that it colours to stand out from that king.
        Node* colour = b.card(p, i == 0 ? "ColorPlayer1" : "ColorPlayer2",
                              kCenter.at({x + (i == 0 ? -110.0f : 110.0f), 160}, {56, 56}),
                              palette::kBadgeBehindWhite);
        narrowAt(layout, colour, kRight.at({-16, y}, {56, 56}));
        platform::Text* king =
            b.text(colour, "King", kCenter.at({0, 2}, {56, 52}), kKingFigure, TextRole::Heading);
        king->fontSize = 54;
        king->wordWrap = false;
        o.colourBadges[i] = king->handleAs<platform::Text>();
        o.colourBadgePlates[i] = colour->getHandle<platform::Image>();
        // A tap on either badge swaps the colours.
        colour->get<platform::Image>()->raycastTarget = true;
        colour->add<platform::Button>()->onClick.add(
            platform::Binding::to(b.controller(), op::onPlayerColorSelected));
    }
    // Side by side under the cards, 8 apart, on a narrow canvas.
    Node* white = b.button(p, "ColorWhiteBtn", kCenter.at({-105, -24}, {190, 48}), "WHITE",
                           {with(op::setPlayerColor, 0)});
    narrowAt(layout, white, {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {4, 24}, {-16, 48}});
    o.colourButtons[0] = white->handle();
    Node* black = b.button(p, "ColorBlackBtn", kCenter.at({105, -24}, {190, 48}), "BLACK",
                           {with(op::setPlayerColor, 1)});
    narrowAt(layout, black, {{0.5f, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-4, 24}, {-16, 48}});
    o.colourButtons[1] = black->handle();
    // The controller sets the group's height (one row, or two with the CPU level); it grows
    // downwards from its top edge and its rows hang from the top.
    Node* options =
        b.rect(p, "OptionsGroup", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -60}, {668, 150}});
    narrowAt(layout, options, {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, -8}, {-24, 150}});
    layout->entries.back().keepHeight = true;
    o.optionsGroup = options->getHandle<platform::RectTransform>();
    // On a narrow canvas the rows are taller (a line of label and value over the slider): the
    // card reaches below the group by the rows' extra height.
    narrowAt(layout, b.card(options, "OptionsCard", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}),
             {{0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 22}});
    Node* group = b.rect(options, "Group", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Promotion and clock for every game, then the computer's level.
    std::vector<std::string> controls;
    for (const std::string_view label : kTimeControlLabels) controls.emplace_back(label);
    struct Row {
        const char* name;
        const char* label;
        const char* slider;
        float lo;
        const char* op;
        std::vector<std::string> values;
        platform::Handle<platform::Slider>* handle;
    };
    const Row rows[] = {
        {"CommonGroup",
         "PROMOTE TO",
         "ToPromoteSlider",
         0,
         op::onToPromoteSliderValueChange,
         {"QUEEN", "ROOK", "BISHOP", "KNIGHT", "ASK"},
         &o.toPromoteSlider},
        {"ClockGroup", "CLOCK", "TimeControlSlider", 0, op::onTimeControlSliderValueChange,
         controls, &o.timeControlSlider},
        {"ForSinglePlayer",
         "CPU LEVEL",
         "AILevelSlider",
         1,
         op::onAILevelSliderValueChange,
         {"EASY", "NORMAL", "MEDIUM", "HARD"},
         &o.aiLevelSlider},
    };
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        // The rows are 66 apart; on a narrow canvas 74, each a line of label and value over a
        // slider as wide as the row.
        const float at = static_cast<float>(i);
        Node* row =
            b.rect(group, r.name, {{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -44 - 66 * at}, {0, 60}});
        narrowAt(layout, row, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10 - 74 * at}, {0, 74}});
        narrowAt(
            layout,
            fittedLine(b.text(row, "Label", kLeft.at({24, 0}, {200, 40}), r.label, TextRole::Label),
                       16)
                ->node(),
            {{0, 1}, {1, 1}, {0, 1}, {16, 0}, {-152, 26}});
        const float hi = r.lo + static_cast<float>(r.values.size() - 1);
        Node* slider = b.slider(row, r.slider, kCenter.at({20, 0}, {250, 44}), r.lo, hi, true, r.op,
                                r.values, row);
        narrowAt(layout, slider, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-48, 48}});
        if (Node* value = row->find("Value"))
            narrowAt(layout, value, kTopRight.at({-16, 0}, {112, 26}));
        *r.handle = slider->getHandle<platform::Slider>();
    }
    o.singlePlayerOptions = group->find("ForSinglePlayer")->handle();
    narrowAt(layout,
             b.button(p, "StartGameBtn", kBottom.at({0, 14}, {380, 64}), "START",
                      {{op::savePlayersData}, {op::onClickStartGameBtn}}, ButtonStyle::Primary),
             kCenter.at({0, -286}, {312, 52}));
}

void buildEnterNameSolo(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "PRACTICE vs CPU");
    Node* bg = b.card(p, "Bg", kCenter.at({0, 30}, {460, 380}));
    Node* group = b.rect(bg, "Group", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    b.text(group, "Label", kTop.at({0, -20}, {400, 30}), "YOUR NAME", TextRole::Caption);
    tappable(b, b.avatar(group, "AvatarPlayer1", kCenter.at({0, 80}, {140, 140}), 0),
             op::goToSelectAvatar, 0);
    b.objects().soloNameInput = b.input(group, "NamePlayer1", kCenter.at({0, -40}, {340, 58}))
                                    ->getHandle<platform::TextInput>();
    // The computer's level, the same setting as on the HUMAN vs CPU screen.
    b.text(group, "LevelLabel", kCenter.at({0, -100}, {400, 30}), "CPU LEVEL", TextRole::Caption);
    Node* level = b.rect(group, "ForSinglePlayer", kCenter.at({0, -148}, {420, 56}));
    b.objects().soloAiLevelSlider =
        b.slider(level, "AILevelSlider", kLeft.at({20, 0}, {220, 50}), 1, 4, true,
                 op::onAILevelSliderValueChange, {"EASY", "NORMAL", "MEDIUM", "HARD"}, level)
            ->getHandle<platform::Slider>();
    b.button(p, "StartGameBtn", kBottom.at({0, 24}, {380, 72}), "START",
             {{op::savePlayersData}, {op::onClickStartGameBtn}}, ButtonStyle::Primary);
}

void buildSelectAvatar(CanvasBuilder& b, Node* p) {
    // On a phone's narrow canvas the ten avatars stand in three columns, larger than a row of
    // five would leave them, and the title spans the width under the back button.
    auto* layout = p->add<orientationLayout>();
    b.backButton(p);
    platform::Text* title = fittedLine(
        b.text(p, "Title", kTop.at({0, -100}, {680, 56}), "SELECT AVATAR", TextRole::Heading), 14);
    b.objects().selectAvatarTitle = title->handleAs<platform::Text>();
    narrowAt(layout, title->node(), acrossTop(12, 92, 44));
    narrowAt(layout, b.card(p, "AvatarsCard", kCenter.at({0, -20}, {690, 340})),
             across(8, 8, -52, 464));
    Node* avatars = b.rect(p, "Avatars", kCenter.at({0, -20}, {660, 320}));
    narrowAt(layout, avatars, across(12, 12, -52, 448));
    for (int i = 0; i < 10; ++i) {
        const Vec2 at{-264.0f + 132.0f * static_cast<float>(i % 5), i < 5 ? 76.0f : -76.0f};
        // Three to a row, 112 apart, the last one alone in the middle of its row.
        const Vec2 narrow{112.0f * static_cast<float>(i == 9 ? 0 : i % 3 - 1),
                          168.0f - 112.0f * static_cast<float>(i / 3)};
        Node* frame = b.image(avatars, ("Frame" + std::to_string(i)).c_str(),
                              kCenter.at(at, {124, 124}), palette::kCardRow);
        frame->get<platform::Image>()->sprite = platform::makeTexture(kRounded);
        narrowAt(layout, frame, kCenter.at(narrow, {104, 104}));
        // The picker's pictures are fixed: button i always shows and picks avatar i.
        Node* pick = b.rect(avatars, std::to_string(i).c_str(), kCenter.at(at, {112, 112}));
        pick->add<platform::Image>()->sprite =
            platform::makeTexture("Avatars/" + std::to_string(i));
        tappable(b, pick, op::onAvatarSelected, i);
        narrowAt(layout, pick, kCenter.at(narrow, {94, 94}));
    }
}

void buildStats(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "STATS");
    b.card(p, "StatsCard", kCenter.at({0, -30}, {640, 540}))->add<heightFit>();
    b.text(p, "StatsText", kCenter.at({0, -30}, {580, 500}), "", TextRole::Body);
}

void buildHelp(CanvasBuilder& b, Node* p) {
    // Any tap closes the help; its texts let the taps through to the backdrop.
    b.card(p, "HelpCard", kCenter.at({0, 0}, {620, 460}));
    b.text(p, "Header", kCenter.at({0, 170}, {560, 60}), "HOW TO PLAY", TextRole::Heading);
    // Tall enough for the lines a narrow phone's page wraps them into.
    b.text(p, "HelpText", kCenter.at({0, 0}, {560, 280}),
           "Tap a piece to select it: its legal moves light up on the board.\n"
           "Tap a lit square to move there.\n"
           "Drag to turn the camera; the camera button switches to the top view.",
           TextRole::Body);
    b.text(p, "TapHint", kCenter.at({0, -180}, {560, 34}), "Tap anywhere to start",
           TextRole::Caption);
}

// The title is the only thing that varies, so one function can build several screens. Further
// content has to be added to the panel by the caller.
void buildInfoScreen(CanvasBuilder& b, Node* p, const std::string& title) {
    b.backButton(p);
    b.header(p, title);
}

}  // namespace chessroom::ui
