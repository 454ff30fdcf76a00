// The menu screens: main menu, mode and player set-up, avatar picker, statistics, help and
// the plain information screens. Layouts are designed for a canvas of
// at least 720 x 720 units (the canvas scaler keeps the shorter side at 720): centred content
// fits the central square, and edge widgets are anchored to the screen's edges, so the same
// layout serves landscape and portrait screens.
#include <string>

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
    b.backButton(p);
    CanvasObjects& o = b.objects();
    o.modeTitle =
        fittedLine(b.text(p, "Title2", headerPlacement(), "HUMAN vs CPU", TextRole::Heading), 26)
            ->handleAs<platform::Text>();
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -172.0f : 172.0f;
        b.card(p, i == 0 ? "Player1Card" : "Player2Card", kCenter.at({x, 136}, {324, 244}));
        b.text(p, i == 0 ? "Player1Label" : "Player2Label", kCenter.at({x, 236}, {300, 30}),
               i == 0 ? "PLAYER 1" : "PLAYER 2", TextRole::Caption);
        Node* avatar = b.avatar(p, i == 0 ? "AvatarPlayer1" : "AvatarPlayer2",
                                kCenter.at({x, 160}, {104, 104}), i);
        tappable(b, avatar, op::goToSelectAvatar, i);
        Node* name =
            b.input(p, i == 0 ? "NamePlayer1" : "NamePlayer2", kCenter.at({x, 56}, {290, 54}));
        name->get<platform::TextInput>()->onValueChanged.add(platform::Binding::to(
            b.controller(), i == 0 ? op::onPlayerNameInputChange1 : op::onPlayerNameInputChange2));
        platform::Text* error = b.text(name, "Error", kBottom.at({0, -26}, {290, 24}),
                                       "Please enter a name", TextRole::Caption);
        error->color = palette::kDanger;
        error->node()->setActive(false);
        o.nameInputs[i] = name->getHandle<platform::TextInput>();
        o.nameErrors[i] = error->node()->handle();
        // The colour badges: a king figure that the controller colours as the player's pieces,
        // on a plate that it colours to stand out from that king.
        Node* colour = b.card(p, i == 0 ? "ColorPlayer1" : "ColorPlayer2",
                              kCenter.at({x + (i == 0 ? -110.0f : 110.0f), 160}, {56, 56}),
                              palette::kBadgeBehindWhite);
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
    o.colourButtons[0] = b.button(p, "ColorWhiteBtn", kCenter.at({-105, -24}, {190, 48}), "WHITE",
                                  {with(op::setPlayerColor, 0)})
                             ->handle();
    o.colourButtons[1] = b.button(p, "ColorBlackBtn", kCenter.at({105, -24}, {190, 48}), "BLACK",
                                  {with(op::setPlayerColor, 1)})
                             ->handle();
    // The controller sets the group's height (one row, or two with the CPU level); it grows
    // downwards from its top edge and its rows hang from the top.
    Node* options =
        b.rect(p, "OptionsGroup", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -60}, {668, 150}});
    o.optionsGroup = options->getHandle<platform::RectTransform>();
    b.card(options, "OptionsCard", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Node* group = b.rect(options, "Group", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    const auto row = [](float y) {
        return Placement{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, y}, {0, 60}};
    };
    // Promotion and clock for every game, then the computer's level.
    Node* common = b.rect(group, "CommonGroup", row(-44));
    Node* clock = b.rect(group, "ClockGroup", row(-110));
    Node* single = b.rect(group, "ForSinglePlayer", row(-176));
    o.singlePlayerOptions = single->handle();
    b.text(common, "Label", kLeft.at({24, 0}, {200, 40}), "PROMOTE TO", TextRole::Label);
    o.toPromoteSlider = b.slider(common, "ToPromoteSlider", kCenter.at({20, 0}, {250, 44}), 0, 4,
                                 true, op::onToPromoteSliderValueChange,
                                 {"QUEEN", "ROOK", "BISHOP", "KNIGHT", "ASK"}, common)
                            ->getHandle<platform::Slider>();
    b.text(clock, "Label", kLeft.at({24, 0}, {200, 40}), "CLOCK", TextRole::Label);
    std::vector<std::string> controls;
    for (const std::string_view label : kTimeControlLabels) controls.emplace_back(label);
    o.timeControlSlider = b.slider(clock, "TimeControlSlider", kCenter.at({20, 0}, {250, 44}), 0,
                                   static_cast<float>(controls.size() - 1), true,
                                   op::onTimeControlSliderValueChange, controls, clock)
                              ->getHandle<platform::Slider>();
    b.text(single, "Label", kLeft.at({24, 0}, {200, 40}), "CPU LEVEL", TextRole::Label);
    o.aiLevelSlider =
        b.slider(single, "AILevelSlider", kCenter.at({20, 0}, {250, 44}), 1, 4, true,
                 op::onAILevelSliderValueChange, {"EASY", "NORMAL", "MEDIUM", "HARD"}, single)
            ->getHandle<platform::Slider>();
    b.button(p, "StartGameBtn", kBottom.at({0, 14}, {380, 64}), "START",
             {{op::savePlayersData}, {op::onClickStartGameBtn}}, ButtonStyle::Primary);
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
    b.backButton(p);
    b.objects().selectAvatarTitle = fittedLine(b.text(p, "Title", kTop.at({0, -100}, {680, 56}),
                                                      "SELECT AVATAR", TextRole::Heading),
                                               24)
                                        ->handleAs<platform::Text>();
    b.card(p, "AvatarsCard", kCenter.at({0, -20}, {690, 340}));
    Node* avatars = b.rect(p, "Avatars", kCenter.at({0, -20}, {660, 320}));
    for (int i = 0; i < 10; ++i) {
        const Vec2 at{-264.0f + 132.0f * static_cast<float>(i % 5), i < 5 ? 76.0f : -76.0f};
        b.image(avatars, ("Frame" + std::to_string(i)).c_str(), kCenter.at(at, {124, 124}),
                palette::kCardRow)
            ->get<platform::Image>()
            ->sprite = platform::makeTexture(kRounded);
        // The picker's pictures are fixed: button i always shows and picks avatar i.
        Node* pick = b.rect(avatars, std::to_string(i).c_str(), kCenter.at(at, {112, 112}));
        pick->add<platform::Image>()->sprite =
            platform::makeTexture("Avatars/" + std::to_string(i));
        tappable(b, pick, op::onAvatarSelected, i);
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

void buildInfoScreen(CanvasBuilder& b, Node* p, const std::string& title) {
    b.backButton(p);
    b.header(p, title);
}

}  // namespace chessroom::ui
