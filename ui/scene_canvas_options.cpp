#include "ui/scene_canvas_options.h"

#include <span>
#include <string>

#include "platform/controls.h"
#include "platform/node.h"
#include "platform/widgets.h"
#include "ui/board_frame.h"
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

// ---- The narrow canvas of a phone ----------------------------------------------------------
// There the choices are rows a finger high and 8 units apart across the width, and the heading
// sits right of the back button so that the rows have the height.
constexpr float kNarrowRow = 48;
constexpr float kNarrowStep = kNarrowRow + 8;
constexpr float kNarrowInset = 12;      // from a card's sides to its rows
constexpr float kHeaderFoot = 24 + 60;  // the heading beside the back button ends with it

// A band `top` units below its parent's top edge, `left` and `right` units in from its sides.
Placement band(float top, float height, float left, float right = -1) {
    if (right < 0) right = left;
    return {{0, 1}, {1, 1}, {0.5f, 1}, {(left - right) / 2, -top}, {-(left + right), height}};
}

// The left or the right half of a narrow card's row `top` units down, 10 units between them.
Placement halfRow(float top, bool right) {
    constexpr float kHalfGap = 5;
    const float left = right ? kHalfGap : kNarrowInset,
                rightInset = right ? kNarrowInset : kHalfGap;
    return {{right ? 0.5f : 0, 1},
            {right ? 1 : 0.5f, 1},
            {0.5f, 1},
            {(left - rightInset) / 2, -top},
            {-(left + rightInset), kNarrowRow}};
}

// The n-th row of a narrow card's column.
Placement narrowRow(float top, int n) {
    return band(top + kNarrowStep * static_cast<float>(n), kNarrowRow, kNarrowInset);
}

// Laid out as built on the wider screens, at `narrow` on a phone's narrow canvas.
void narrowly(orientationLayout* layout, Node* n, const Placement& built, const Placement& narrow) {
    if (n) layout->add(n, built, built, narrow);
}

// The heading right of the back button (24 + 150 units from the left) on a narrow canvas,
// smaller there.
void narrowHeader(orientationLayout* layout, Node* panel) {
    Node* header = panel->find("Header");
    if (!header) return;
    narrowly(layout, header, headerPlacement(), {{0, 1}, {1, 1}, {0.5f, 1}, {87, -24}, {-190, 60}});
    layout->addNarrowFont(header, 30, 20);
}

// A toggle row at `narrow` on a narrow canvas, its label beside the switch on one size.
void narrowToggle(orientationLayout* layout, Node* toggle, const Placement& at,
                  const Placement& narrow);

// The size of the rows' texts on a narrow canvas: one size down the column, a long caption
// taking two lines.
constexpr float kNarrowCaption = 18;
constexpr float kNarrowValue = 16;

// A row's caption keeps inside its row on every canvas (to 14 units at the least), at
// `narrowSize` on a narrow one; `wrap` lets it take two lines.
void fitCaption(orientationLayout* layout, Node* row, const char* child, float narrowSize,
                bool wrap = false) {
    Node* n = row->find(child);
    auto* t = n ? n->get<platform::Text>() : nullptr;
    if (!t) return;
    fittedLine(t, 14);
    if (wrap) n->get<textFitLine>()->wrap = true;
    layout->addNarrowFont(n, narrowSize);
}

void narrowToggle(orientationLayout* layout, Node* toggle, const Placement& at,
                  const Placement& narrow) {
    narrowly(layout, toggle, at, narrow);
    // The label takes the row up to the switch (18 + 76 units from the right end).
    narrowly(layout, toggle->find("Label"), {{0, 0}, {1, 1}, {0, 0.5f}, {22, 0}, {-130, 0}},
             {{0, 0}, {1, 1}, {0, 0.5f}, {16, 0}, {-122, -4}});
    fitCaption(layout, toggle, "Label", kNarrowCaption, true);
}

}  // namespace

// The Customize card on a narrow canvas: its rows, and its place above the foot.
constexpr int kCustomizeRows = 6;
constexpr float kCustomizeCardHeight = 2 * kNarrowInset + kCustomizeRows * kNarrowStep - 8;
constexpr float kCustomizeCardFoot = 12;

SceneBand customizeSceneBand(platform::Vec2 screenSize, float contentScale) {
    const float scale = touchScaleFor(screenSize, contentScale);
    if (!(scale > 0) || !(screenSize.y > 0)) return {};
    const platform::Vec2 canvas{screenSize.x / scale, screenSize.y / scale};
    if (hudShapeOf(canvas) != HudShape::NarrowPortrait) return {};
    return {kHeaderFoot / canvas.y, 1 - (kCustomizeCardHeight + kCustomizeCardFoot) / canvas.y};
}

void buildCustomizeScreen(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "CUSTOMIZE");
    // One column of choices beside the board in landscape, under it in portrait; the camera
    // flies to the table or the board as a choice changes. On a phone the column is a compact
    // card along the foot, so the scene shows above it.
    constexpr float kWidth = 420;
    constexpr int kRows = kCustomizeRows;
    const Placement landscape = kLeft.at({24, -30}, {kWidth + 30, kRows * kRowStep + 30});
    Node* choices = b.card(p, "Choices", landscape);
    auto* layout = p->add<orientationLayout>();
    layout->add(choices, landscape, kBottom.at({0, 24}, {kWidth + 30, kRows * kRowStep + 30}),
                {{0, 0}, {1, 0}, {0.5f, 0}, {0, kCustomizeCardFoot}, {-16, kCustomizeCardHeight}});
    narrowHeader(layout, p);
    struct Choice {
        CustomizeChoice choice;
        const char* name;
        const char* caption;
        const char* op;
    };
    const Choice rows[] = {
        {CustomizeChoice::Table, "TableBtn", "TABLE", op::onClickTableSelection},
        {CustomizeChoice::Border, "BorderBtn", "BORDER", op::onClickBoardBorderSelection},
        {CustomizeChoice::Checkers, "CheckersBtn", "SQUARES", op::onClickCheckersSelection},
        {CustomizeChoice::Pieces, "PiecesBtn", "PIECES", op::onClickChangePiecesTexture}};
    float y = -15;
    int n = 0;
    for (const Choice& c : rows) {
        Node* row = choiceRow(b, choices, c.choice, c.name, c.caption, c.op, y, kWidth);
        narrowly(layout, row, kTop.at({0, y}, {kWidth, kRowHeight}), narrowRow(kNarrowInset, n++));
        narrowly(layout, row->find("Caption"), kLeft.at({18, 2}, {130, 40}),
                 kLeft.at({16, 0}, {120, 40}));
        // The choice's name takes the row's width right of its caption.
        if (Node* value = row->find("Value"))
            narrowly(layout, value, kRight.at({-16, 2}, {kWidth - 160, 40}),
                     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {67, 0}, {-166, -8}});
        fitCaption(layout, row, "Caption", kNarrowCaption);
        fitCaption(layout, row, "Value", kNarrowValue);
        y -= kRowStep;
    }
    const auto toggle = [&](const char* name, const char* label, const char* op) {
        const Placement at = kTop.at({0, y}, {kWidth, kRowHeight});
        Node* t =
            flagToggle(b, choices, name, std::string("Customize/Choices/") + name, at, label, op);
        narrowToggle(layout, t, at, narrowRow(kNarrowInset, n++));
        y -= kRowStep;
    };
    toggle("TableExtrasToggle", "TABLE DECORATIONS", op::onTableExtrasEnabledToggle);
    toggle("BoardNumberingToggle", "BOARD NUMBERS", op::onBoardNumberingToggle);
}

namespace {

// The narrow settings card: the music and window rows, then the page's rows, then the foot.
constexpr float kNarrowPageTop = kNarrowInset + 2 * kNarrowStep;
constexpr int kNarrowPageRows = 6;  // the second page's: four toggles, the speed, the resets
constexpr float kNarrowSettingsHeight =
    kNarrowPageTop + kNarrowPageRows * kNarrowStep + 8 + kNarrowRow + 16;

struct SettingsToggle {
    const char* name;
    const char* label;
    const char* op;
};

// A page's column of toggles from its top.
void settingsToggles(CanvasBuilder& b, orientationLayout* layout, Node* page, const char* path,
                     std::span<const SettingsToggle> toggles, float width) {
    int n = 0;
    for (const SettingsToggle& e : toggles) {
        const Placement at = kTop.at({0, -66.0f * static_cast<float>(n)}, {width, 58});
        Node* t = flagToggle(b, page, e.name, std::string(path) + e.name, at, e.label, e.op);
        narrowToggle(layout, t, at, narrowRow(0, n++));
    }
}

// The second page's row that steps through the animation speeds, the current one at its right
// end, and the resets that share the arrows' line (on a phone, a row of their own).
void settingsSpeedAndResets(CanvasBuilder& b, orientationLayout* layout, Node* page2, float width) {
    const Placement speedAt = kTop.at({0, -264}, {width, 58});
    Node* speed = b.button(page2, "AnimationSpeedBtn", speedAt, "", {{op::onClickAnimationSpeed}});
    narrowly(layout, speed, speedAt, narrowRow(0, 4));
    const Placement captionAt = kLeft.at({22, 0}, {330, 40});
    b.text(speed, "Caption", captionAt, "ANIMATION SPEED", TextRole::Label);
    narrowly(layout, speed->find("Caption"), captionAt,
             {{0, 0}, {1, 1}, {0, 0.5f}, {16, 0}, {-124, -8}});
    fitCaption(layout, speed, "Caption", kNarrowCaption, true);
    platform::Text* speedValue =
        b.text(speed, "Value", kRight.at({-22, 0}, {200, 40}), "NORMAL", TextRole::Value);
    speedValue->wordWrap = false;
    speedValue->fontSize = 20;
    speedValue->align = platform::TextAlign::MiddleRight;
    narrowly(layout, speedValue->node(), kRight.at({-22, 0}, {200, 40}),
             kRight.at({-16, 0}, {100, 40}));
    fitCaption(layout, speed, "Value", kNarrowValue);
    b.objects().animationSpeedValue = speedValue->node()->getHandle<platform::Text>();
    // Right of the way back to the first page on the wider screens.
    const Placement statsAt = kTop.at({36, -354}, {164, 56});
    const Placement allAt = kTop.at({208, -354}, {164, 56});
    Node* resetStats = b.button(page2, "ResetStatsBtn", statsAt, "RESET STATS",
                                {{op::askResetStats}}, ButtonStyle::Danger);
    Node* resetAll = b.button(page2, "ResetGameBtn", allAt, "RESET ALL", {{op::askResetGame}},
                              ButtonStyle::Danger);
    const float resetsTop = 5 * kNarrowStep;
    narrowly(layout, resetStats, statsAt, halfRow(resetsTop, false));
    narrowly(layout, resetAll, allAt, halfRow(resetsTop, true));
    for (Node* reset : {resetStats, resetAll})
        if (Node* caption = reset->find("Text")) {
            caption->get<platform::Text>()->fontSize = 18;
            fittedLine(caption->get<platform::Text>(), 14);
        }
}

// Each arrow names the page it opens; one shows at a time, so they share the foot.
platform::Button* settingsArrow(CanvasBuilder& b, orientationLayout* layout, Node* bg,
                                const char* name, const char* label, float x, float width) {
    const Placement at = kBottom.at({x, 20}, {width, 56});
    Node* n = b.rect(bg, name, at);
    narrowly(layout, n, at, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-2 * kNarrowInset, kNarrowRow}});
    auto* image = n->add<platform::Image>();
    image->sprite = platform::makeTexture(kRounded);
    image->color = palette::kSecondary;
    image->raycastTarget = true;
    n->add<platform::Button>();
    platform::Text* t =
        b.text(n, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0}}, label, TextRole::Label);
    t->align = platform::TextAlign::MiddleCenter;
    fittedLine(t, 18);
    // A gentle nudge in the direction the arrow leads.
    auto* nudge = n->add<uiPingPongAnim>();
    nudge->dirX = true;
    nudge->isFlipped = x > 0;
    nudge->speedVal = 12;
    nudge->distanceVal = 8;
    return n->get<platform::Button>();
}

}  // namespace

void buildSettingsScreen(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "SETTINGS");
    auto* layout = p->add<orientationLayout>();
    narrowHeader(layout, p);
    constexpr float kWidth = 580;
    const Placement cardAt = kCenter.at({0, -40}, {620, 590});
    Node* bg = b.card(p, "BG", cardAt);
    // In the middle of the height under the back button.
    narrowly(layout, bg, cardAt,
             {{0, 0.5f},
              {1, 0.5f},
              {0.5f, 0.5f},
              {0, -(kHeaderFoot + 8) / 2},
              {-16, kNarrowSettingsHeight}});
    // Shown on both pages: the music volume and the window mode.
    const Placement musicAt = kTop.at({0, -20}, {kWidth, 66});
    Node* musicRow = b.card(bg, "MusicRow", musicAt, palette::kCardRow);
    narrowly(layout, musicRow, musicAt, narrowRow(kNarrowInset, 0));
    b.text(musicRow, "Label", kLeft.at({22, 0}, {140, 40}), "MUSIC", TextRole::Label);
    narrowly(layout, musicRow->find("Label"), kLeft.at({22, 0}, {140, 40}),
             kLeft.at({16, 0}, {100, 40}));
    const Placement sliderAt = kTop.at({10, -31}, {280, 44});
    Node* slider = b.slider(bg, "MusicSlider", sliderAt, 0, 1, false, op::onMusicSliderValueChange,
                            {}, musicRow);
    b.objects().musicSlider = slider->getHandle<platform::Slider>();
    // Between the caption and the percentage.
    narrowly(layout, slider, sliderAt,
             band(kNarrowInset, kNarrowRow, kNarrowInset + 118, kNarrowInset + 80));
    if (Node* value = musicRow->find("Value"))
        narrowly(layout, value, kRight.at({-20, 0}, {160, 40}), kRight.at({-12, 0}, {62, 40}));
    fitCaption(layout, musicRow, "Label", kNarrowCaption);
    fitCaption(layout, musicRow, "Value", kNarrowValue);
    const Placement fullscreenAt = kTop.at({0, -92}, {kWidth, 58});
    Node* fullscreen = flagToggle(b, bg, "FullscreenToggle", "Settings/BG/FullscreenToggle",
                                  fullscreenAt, "FULL SCREEN", op::onFullscreenToggle);
    narrowToggle(layout, fullscreen, fullscreenAt, narrowRow(kNarrowInset, 1));

    // The two pages, side by side on a strip that the switch slides.
    const Placement pageAt{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {0, -240}};
    const Placement narrowPageAt{
        {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -kNarrowPageTop / 2}, {0, -kNarrowPageTop}};
    Node* page1 = b.rect(bg, "Group1", pageAt);
    Node* page2 = b.rect(bg, "Group2", pageAt);
    narrowly(layout, page1, pageAt, narrowPageAt);
    narrowly(layout, page2, pageAt, narrowPageAt);
    const SettingsToggle first[] = {
        {"SoundToggle", "SOUND EFFECTS", op::onSoundEnabledToggle},
        {"ShowLegalMovesToggle", "SHOW LEGAL MOVES", op::onShowLegalMovesToggle},
        {"ShowLastMoveToggle", "SHOW LAST MOVE", op::onShowLastMoveToggle},
        {"UndoToggle", "ALLOW UNDO", op::onUndoEnabledToggle},
        {"MultiUndoToggle", "UNDO SEVERAL MOVES", op::onMultiUndoToggle}};
    settingsToggles(b, layout, page1, "Settings/BG/Group1/", first, kWidth);
    const SettingsToggle second[] = {
        {"CameraLockToggle", "LOCK CAMERA", op::onCameraLockToggle},
        {"TurnOrientationToggle", "TURN SCREEN EACH MOVE", op::onTurnOrientationToggle},
        {"GraphicsToggle", "GRAPHICS: HIGH", op::onGraphicsHighToggle},
        {"TurnBoardToggle", "TURN THE BOARD", op::onTurnBoardToggle}};
    settingsToggles(b, layout, page2, "Settings/BG/Group2/", second, kWidth);
    settingsSpeedAndResets(b, layout, page2, kWidth);

    // The way back shares its line with the resets, so it is the narrower one.
    platform::Button* left =
        settingsArrow(b, layout, bg, "ArrowLeft", "< SOUND & MOVES", -180, 220);
    platform::Button* right =
        settingsArrow(b, layout, bg, "ArrowRight", "CAMERA & GRAPHICS >", 130, 300);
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
