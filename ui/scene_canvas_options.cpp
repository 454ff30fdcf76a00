#include "ui/scene_canvas_options.h"

#include <string>

#include "platform/controls.h"
#include "platform/node.h"
#include "platform/widgets.h"
#include "ui/controller_names.h"
#include "ui/height_fit.h"
#include "ui/paged_text.h"
#include "ui/rules_text.h"
#include "ui/scene_canvas.h"
#include "ui/scene_canvas_builder.h"
#include "ui/screen_behaviours.h"
#include "ui/settings_components.h"
#include "ui/text_fit.h"
#include "ui/ui_decorations.h"

namespace chessroom::ui {

using platform::Node;

namespace {

constexpr float kRowHeight = 64;
constexpr float kRowStep = 74;

// A selection row: a button with its caption on the left and the current choice on the
// right (the controller writes the choice into "Value").
Node* choiceRow(CanvasBuilder& b, Node* parent, CustomizeChoice choice, const char* name,
                const char* caption, const char* op, float y, float width) {
    Node* row = b.button(parent, name, kTop.at({0, y}, {width, kRowHeight}), "", {{op}});
    b.text(row, "Caption", kLeft.at({18, 2}, {130, 40}), caption, TextRole::Label);
    platform::Text* value =
        b.text(row, "Value", kRight.at({-16, 2}, {width - 160, 40}), "", TextRole::Value);
    value->wordWrap = false;
    value->fontSize = 20;
    b.objects().customizeValues[static_cast<std::size_t>(choice)] =
        value->node()->getHandle<platform::Text>();
    return row;
}

Placement fill() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

// A toggle row bound to a flag: the canvas objects keep it in the order of the flags table.
Node* flagToggle(CanvasBuilder& b, Node* parent, const char* name, std::string_view path,
                 const Placement& at, const char* label, const char* op) {
    Node* toggle = b.toggle(parent, name, at, label, op);
    for (std::size_t i = 0; i < kSettingsToggleFlags.size(); ++i)
        if (kSettingsToggleFlags[i].toggle == path)
            b.objects().settingsToggles[i] = toggle->getHandle<platform::Toggle>();
    return toggle;
}

}  // namespace

void buildCustomizeScreen(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "CUSTOMIZE");
    // One column of choices beside the board in landscape, under it in portrait; the camera
    // flies to the table or the board as a choice changes.
    constexpr float kWidth = 420;
    Node* choices = b.card(p, "Choices", kLeft.at({24, -30}, {kWidth + 30, 6 * kRowStep + 30}));
    auto* layout = p->add<orientationLayout>();
    layout->add(choices, kLeft.at({24, -30}, {kWidth + 30, 6 * kRowStep + 30}),
                kBottom.at({0, 24}, {kWidth + 30, 6 * kRowStep + 30}));
    float y = -15;
    choiceRow(b, choices, CustomizeChoice::Table, "TableBtn", "TABLE", op::onClickTableSelection, y,
              kWidth);
    choiceRow(b, choices, CustomizeChoice::Border, "BorderBtn", "BORDER",
              op::onClickBoardBorderSelection, y -= kRowStep, kWidth);
    choiceRow(b, choices, CustomizeChoice::Checkers, "CheckersBtn", "SQUARES",
              op::onClickCheckersSelection, y -= kRowStep, kWidth);
    choiceRow(b, choices, CustomizeChoice::Pieces, "PiecesBtn", "PIECES",
              op::onClickChangePiecesTexture, y -= kRowStep, kWidth);
    flagToggle(b, choices, "TableExtrasToggle", "Customize/Choices/TableExtrasToggle",
               kTop.at({0, y -= kRowStep}, {kWidth, kRowHeight}), "TABLE DECORATIONS",
               op::onTableExtrasEnabledToggle);
    flagToggle(b, choices, "BoardNumberingToggle", "Customize/Choices/BoardNumberingToggle",
               kTop.at({0, y -= kRowStep}, {kWidth, kRowHeight}), "BOARD NUMBERS",
               op::onBoardNumberingToggle);
}

void buildSettingsScreen(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "SETTINGS");
    constexpr float kWidth = 580;
    Node* bg = b.card(p, "BG", kCenter.at({0, -40}, {620, 590}));
    // Shown on both pages: the music volume and the window mode.
    Node* musicRow = b.card(bg, "MusicRow", kTop.at({0, -20}, {kWidth, 66}), palette::kCardRow);
    b.text(musicRow, "Label", kLeft.at({22, 0}, {140, 40}), "MUSIC", TextRole::Label);
    b.objects().musicSlider = b.slider(bg, "MusicSlider", kTop.at({10, -31}, {280, 44}), 0, 1,
                                       false, op::onMusicSliderValueChange, {}, musicRow)
                                  ->getHandle<platform::Slider>();
    flagToggle(b, bg, "FullscreenToggle", "Settings/BG/FullscreenToggle",
               kTop.at({0, -92}, {kWidth, 58}), "FULL SCREEN", op::onFullscreenToggle);

    // The two pages, side by side on a strip that the switch slides.
    const Placement pageAt{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {0, -240}};
    Node* page1 = b.rect(bg, "Group1", pageAt);
    Node* page2 = b.rect(bg, "Group2", pageAt);
    struct Entry {
        const char* name;
        const char* label;
        const char* op;
    };
    const Entry first[] = {{"SoundToggle", "SOUND EFFECTS", op::onSoundEnabledToggle},
                           {"ShowLegalMovesToggle", "SHOW LEGAL MOVES", op::onShowLegalMovesToggle},
                           {"ShowLastMoveToggle", "SHOW LAST MOVE", op::onShowLastMoveToggle},
                           {"UndoToggle", "ALLOW UNDO", op::onUndoEnabledToggle},
                           {"MultiUndoToggle", "UNDO SEVERAL MOVES", op::onMultiUndoToggle}};
    float y = 0;
    for (const Entry& e : first) {
        flagToggle(b, page1, e.name, "Settings/BG/Group1/" + std::string(e.name),
                   kTop.at({0, y}, {kWidth, 58}), e.label, e.op);
        y -= 66;
    }
    flagToggle(b, page2, "CameraLockToggle", "Settings/BG/Group2/CameraLockToggle",
               kTop.at({0, 0}, {kWidth, 58}), "LOCK CAMERA", op::onCameraLockToggle);
    flagToggle(b, page2, "TurnOrientationToggle", "Settings/BG/Group2/TurnOrientationToggle",
               kTop.at({0, -66}, {kWidth, 58}), "TURN SCREEN EACH MOVE",
               op::onTurnOrientationToggle);
    flagToggle(b, page2, "GraphicsToggle", "Settings/BG/Group2/GraphicsToggle",
               kTop.at({0, -132}, {kWidth, 58}), "GRAPHICS: HIGH", op::onGraphicsHighToggle);
    flagToggle(b, page2, "TurnBoardToggle", "Settings/BG/Group2/TurnBoardToggle",
               kTop.at({0, -198}, {kWidth, 58}), "TURN THE BOARD", op::onTurnBoardToggle);
    // A row that steps through its choices, the current one at its right end.
    Node* speed = b.button(page2, "AnimationSpeedBtn", kTop.at({0, -264}, {kWidth, 58}), "",
                           {{op::onClickAnimationSpeed}});
    b.text(speed, "Caption", kLeft.at({22, 0}, {330, 40}), "ANIMATION SPEED", TextRole::Label);
    platform::Text* speedValue =
        b.text(speed, "Value", kRight.at({-22, 0}, {200, 40}), "NORMAL", TextRole::Value);
    speedValue->wordWrap = false;
    speedValue->fontSize = 20;
    speedValue->align = platform::TextAlign::MiddleRight;
    b.objects().animationSpeedValue = speedValue->node()->getHandle<platform::Text>();
    // The resets share the arrows' line, right of the way back to the first page.
    Node* resetStats = b.button(page2, "ResetStatsBtn", kTop.at({25, -354}, {174, 56}),
                                "RESET STATS", {{op::askResetStats}}, ButtonStyle::Danger);
    Node* resetAll = b.button(page2, "ResetGameBtn", kTop.at({205, -354}, {170, 56}), "RESET ALL",
                              {{op::askResetGame}}, ButtonStyle::Danger);
    for (Node* reset : {resetStats, resetAll})
        if (Node* caption = reset->find("Text")) caption->get<platform::Text>()->fontSize = 18;

    // Each arrow names the page it opens; one shows at a time, so they share the foot.
    const auto arrow = [&](const char* name, const char* label, float x, float width) {
        Node* n = b.rect(bg, name, kBottom.at({x, 20}, {width, 56}));
        auto* image = n->add<platform::Image>();
        image->sprite = platform::makeTexture(kRounded);
        image->color = palette::kSecondary;
        image->raycastTarget = true;
        n->add<platform::Button>();
        platform::Text* t = b.text(n, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0}},
                                   label, TextRole::Label);
        t->align = platform::TextAlign::MiddleCenter;
        fittedLine(t, 18);
        // A gentle nudge in the direction the arrow leads.
        auto* nudge = n->add<uiPingPongAnim>();
        nudge->dirX = true;
        nudge->isFlipped = x > 0;
        nudge->speedVal = 12;
        nudge->distanceVal = 8;
        return n->get<platform::Button>();
    };
    // The way back shares its line with the resets, so it is the narrower one.
    platform::Button* left = arrow("ArrowLeft", "< SOUND & MOVES", -180, 220);
    platform::Button* right = arrow("ArrowRight", "CAMERA & GRAPHICS >", 130, 300);
    // Added once its pages and arrows exist: it places them when it is created.
    auto* pages = bg->add<settingsSwitchGroup>();
    pages->controller = platform::Handle<platform::Component>(b.controller().shared_from_this());
    left->onClick.add(platform::Binding::to(*pages, "showGroup1"));
    right->onClick.add(platform::Binding::to(*pages, "showGroup2"));
}

// Tab `i` of the rules: five in a row, 8 units apart; on a phone's narrow column three over
// two, each a finger high.
Placement rulesTabPlacement(int i, bool narrow) {
    constexpr float kTabHeight = 56, kGap = 8;
    const int row = narrow && i >= 3 ? 1 : 0;
    const int perRow = narrow ? (row == 0 ? 3 : 2) : kRulesTabCount;
    const int column = row == 0 ? i : i - 3;
    const float from = float(column) / float(perRow), to = float(column + 1) / float(perRow);
    return {{from, 1},
            {to, 1},
            {0.5f, 1},
            {-kGap / 2, -2 - float(row) * (kTabHeight + kGap)},
            {-kGap, kTabHeight}};
}

// A rules page fills the card below the tabs.
Placement rulesPagePlacement(bool narrow) {
    const float top = narrow ? 150 : 104, side = narrow ? 16 : 24;
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (16 - top) / 2}, {-2 * side, -(top + 16)}};
}

// The page arrows and counter at the foot of a rules page, shown while its text is paged.
void rulesPageFoot(CanvasBuilder& b, Node* group, pagedText& paged) {
    Node* previous = b.button(group, "PreviousPageBtn", kBottomLeft.at({0, 0}, {88, 52}), "<", {});
    Node* next = b.button(group, "NextPageBtn", kBottomRight.at({0, 0}, {88, 52}), ">", {},
                          ButtonStyle::Primary);
    previous->get<platform::Button>()->onClick.add(platform::Binding::to(paged, "previousPage"));
    next->get<platform::Button>()->onClick.add(platform::Binding::to(paged, "nextPage"));
    platform::Text* counter =
        b.text(group, "PageCounter", kBottom.at({0, 0}, {120, 52}), "", TextRole::Label);
    counter->align = platform::TextAlign::MiddleCenter;
    paged.previous = previous->handle();
    paged.next = next->handle();
    paged.counter = counter->handleAs<platform::Text>();
    for (Node* n : {previous, next, counter->node()}) n->setActive(false);
}

void buildRulesScreen(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "RULES");
    Node* bg = b.card(p, "BG", kCenter.at({0, -40}, {680, 600}));
    bg->add<heightFit>();
    Node* tabs = b.rect(bg, "TabGroup", kTop.at({0, -14}, {650, 60}));
    auto* layout = p->add<orientationLayout>();
    const auto& texts = rulesTabs();
    for (int i = 0; i < kRulesTabCount; ++i) {
        const std::string name = "TabBtn" + std::to_string(i);
        Node* tab = b.button(tabs, name.c_str(), rulesTabPlacement(i, false),
                             texts[std::size_t(i)].title, {with(op::switchRulesGroup, i)});
        layout->add(tab, rulesTabPlacement(i, false), rulesTabPlacement(i, false),
                    rulesTabPlacement(i, true));
        if (Node* caption = tab->find("Text")) caption->get<platform::Text>()->fontSize = 17;
        b.objects().rulesTabs[std::size_t(i)] = tab->handle();
        if (i == 0) {
            // The selected tab's underline; it grows in each time it is shown again.
            Node* arrow =
                b.image(tab, "SelectedArrow", kBottom.at({0, -8}, {110, 6}), palette::kPrimary);
            arrow->get<platform::Image>()->sprite = platform::makeTexture(kRoundedSmall);
            b.objects().rulesTabArrow = arrow->handle();
            auto* grow = arrow->add<uiTabAnimate>();
            grow->controller =
                platform::Handle<platform::Component>(b.controller().shared_from_this());
        }
        Node* group = b.rect(bg, ("Group" + std::to_string(i)).c_str(), rulesPagePlacement(false));
        layout->add(group, rulesPagePlacement(false), rulesPagePlacement(false),
                    rulesPagePlacement(true));
        b.objects().rulesPages[std::size_t(i)] = group->handle();
        platform::Text* body =
            b.text(group, "Text", fill(), texts[std::size_t(i)].body, TextRole::Body);
        body->fontSize = 21;
        body->align = platform::TextAlign::UpperLeft;
        auto* paged = body->node()->add<pagedText>();
        paged->setSource(texts[std::size_t(i)].body);
        rulesPageFoot(b, group, *paged);
    }
}

// A wrapped text that shrinks, to `smallest` at the least, where a phone's column makes it
// more lines than its box holds.
platform::Text* wrappedFit(platform::Text* text, float smallest) {
    auto* fit = text->node()->add<textFitLine>();
    fit->largest = text->fontSize;
    fit->smallest = smallest;
    fit->wrap = true;
    return text;
}

void buildAboutScreen(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "ABOUT");
    Node* card = b.card(p, "AboutCard", kCenter.at({0, -30}, {620, 500}));
    card->add<heightFit>();
    fittedLine(
        b.text(card, "GameName", kTop.at({0, -30}, {560, 80}), "Chess Room", TextRole::Title), 36);
    wrappedFit(b.text(card, "Tagline", kTop.at({0, -104}, {560, 34}),
                      "A quiet game of chess in a cosy room", TextRole::Caption),
               15);
    // The version line doubles as the console's hidden control: every tenth tap opens it.
    Node* version = b.rect(card, "ConsoleBtn", kTop.at({0, -160}, {300, 50}));
    auto* hit = version->add<platform::Image>();
    hit->color = palette::kClear;
    hit->raycastTarget = true;
    version->add<platform::Button>()->onClick.add(
        platform::Binding::to(b.controller(), op::onClickConsoleBtn));
    b.text(version, "Version", fill(), "", TextRole::Label)->align =
        platform::TextAlign::MiddleCenter;
    platform::Text* licence = b.text(card, "Licence", kTop.at({0, -236}, {540, 70}),
                                     std::string(kLicenceText), TextRole::Body);
    licence->fontSize = 22;
    wrappedFit(licence, 15);
    platform::Text* fonts = b.text(card, "Fonts", kTop.at({0, -320}, {540, 70}),
                                   std::string(kFontCredit), TextRole::Body);
    fonts->fontSize = 22;
    wrappedFit(fonts, 15);
    wrappedFit(
        b.text(card, "Assets", kTop.at({0, -404}, {540, 60}),
               "Every picture, model and sound is made by the game's own code.", TextRole::Caption),
        15);
}

void buildConsoleScreen(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "CONSOLE");
    Node* bg = b.card(p, "BG", kCenter.at({0, -30}, {660, 420}));
    Node* group = b.rect(bg, "Group", fill());
    b.text(group, "OutputLabel", kTop.at({0, -20}, {600, 30}), "OUTPUT", TextRole::Caption);
    Node* output = b.input(group, "DebugDataField", kTop.at({0, -56}, {600, 120}));
    output->get<platform::TextInput>()->characterLimit = 0;
    b.objects().consoleOutput = output->getHandle<platform::TextInput>();
    if (Node* value = output->find("Value")) {
        auto* t = value->get<platform::Text>();
        t->wordWrap = true;
        t->fontSize = 20;
    }
    b.text(group, "CommandLabel", kTop.at({0, -196}, {600, 30}), "COMMAND", TextRole::Caption);
    Node* command = b.input(group, "InputCmdField", kTop.at({-70, -232}, {460, 58}));
    command->get<platform::TextInput>()->characterLimit = 40;
    b.objects().consoleInput = command->getHandle<platform::TextInput>();
    b.button(group, "EnterBtn", kTop.at({236, -232}, {128, 58}), "ENTER",
             {{op::onClickConsoleEnter}}, ButtonStyle::Primary);
    b.text(group, "Help", kBottom.at({0, 20}, {600, 50}), "fps  |  fps false  |  cheat  |  debug",
           TextRole::Caption);
}

}  // namespace chessroom::ui
