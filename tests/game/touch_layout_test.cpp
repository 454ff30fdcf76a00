// The screens laid out for touch on phone shapes, natively: a page of 390x844 CSS pixels at a
// device pixel ratio of 3 and one of 360x640 at 2 and at 1 are the same drawable sizes with
// the display's content scale. On each screen of the tour every tap target is at least 48
// layout pixels in its smaller side and 8 from the next, every text at least 14 tall (as
// `print touch` reports them), no two controls meet, every text fits, and in a game no
// control or banner covers a square or a piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "app/script_host.h"
#include "app/script_runner.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "layout_check.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "window_fonts.h"

namespace chessroom::testing {
namespace {

struct TouchShape {
    const char* name;
    int cssWidth, cssHeight;
    float ratio;  // drawable pixels per CSS pixel
};

constexpr TouchShape kTouchShapes[] = {
    {"phone_390x844_at_3", 390, 844, 3},
    {"phone_360x640_at_2", 360, 640, 2},
    {"phone_360x640_at_1", 360, 640, 1},
};

// The floors a finger needs, in layout (CSS) pixels.
constexpr float kTargetFloor = 48, kTargetGap = 8, kTextFloor = 14;

struct Stop {
    const char* name;
    const char* script;
    bool board;  // the board is in view: squares and pieces are judged too
};

constexpr Stop kTour[] = {
    {"main menu", "wait 3", false},
    {"mode select", "call switchScreen ModeTypeSelect\nuntil screen ModeTypeSelect 5\nwait 1",
     false},
    {"solo name",
     "call setModeType 2\ncall switchScreen EnterNameSolo\nuntil screen EnterNameSolo 5\nwait 1",
     false},
    {"set-up against the computer",
     "call setModeType 0\ncall switchScreen EnterName\nuntil screen EnterName 5\nwait 1", false},
    {"avatar picker", "call goToSelectAvatar 1\nuntil screen SelectAvatar 5\nwait 1", false},
    {"set-up for two players",
     "call setModeType 1\ncall switchScreen EnterName\nuntil screen EnterName 5\nwait 1", false},
    {"set-up, a long name", "type Canvas/AllParent/EnterName/NamePlayer2 WWWWWWWWWWWWWWWW\nwait 1",
     false},
    {"set-up, the name again", "type Canvas/AllParent/EnterName/NamePlayer2 Will\nwait 1", false},
    {"settings",
     "call switchScreen MainMenu\nuntil screen MainMenu 5\ncall goToSettings\n"
     "until screen Settings 5\nwait 1",
     false},
    {"settings, second page", "click Canvas/AllParent/Settings/BG/ArrowRight\nwait 1", false},
    {"customize",
     "call switchScreen MainMenu\nuntil screen MainMenu 5\ncall goToCustomize\n"
     "until screen Customize 5\nwait 2",
     false},
    {"customize, the board", "click Canvas/AllParent/Customize/Choices/BorderBtn\nwait 3", false},
    {"back to the menu", "call switchScreen MainMenu\nuntil screen MainMenu 5\nwait 1", false},
    {"help", "call setModeType 1\ncall onClickStartGameBtn\nuntil screen Help 5\nwait 1", false},
    {"game, 3D view",
     "back\nuntil screen InGame 5\nwait 6\ntap e2\ntap e4\nuntil idle 10\ntap d7\ntap d5\n"
     "until idle 10\nwait 1",
     true},
    {"game, a long banner", "", true},  // the banner is shown by the test
    {"game, the move strip", "click Canvas/AllParent/InGame/MoveListBtn\nwait 2", true},
    {"game, top view", "click Canvas/AllParent/InGame/CameraBtn\nwait 2", true},
    {"pause", "back\nuntil screen Pause 5\nwait 1", false},
    {"quit question", "call askQuitGame\nuntil screen MessageBox 5\nwait 1", false},
    {"review", "back\nwait 1\ncall openReview\nuntil screen Review 5\nwait 2", true},
    {"game over",
     "call closeReview\nwait 1\nback\nuntil screen InGame 5\nwait 1\nback\n"
     "until screen Pause 5\ncall askResign\nuntil screen MessageBox 5\nwait 1\n"
     "call messageBoxOnYes\nuntil over 10\nuntil screen GameOver 20\nwait 1",
     false},
    {"rules", "call switchScreen Rules\nuntil screen Rules 5\nwait 1", false},
    {"rules, the longest tab", "call switchRulesGroup 1\nwait 1", false},
    {"rules, its next page", "click Canvas/AllParent/Rules/BG/Group1/NextPageBtn\nwait 1", false},
    {"about", "call switchScreen About\nuntil screen About 5\nwait 1", false},
    {"stats", "call switchScreen Stats\nuntil screen Stats 5\nwait 1", false},
    {"high scores", "call switchScreen HighScores\nuntil screen HighScores 5\nwait 2", false},
    {"load game", "call goToLoadGame\nuntil screen LoadGame 5\nwait 1", false},
};

std::string caseName(const ::testing::TestParamInfo<TouchShape>& info) {
    return info.param.name;
}

struct Touch {
    std::vector<Box> targets;
    std::vector<std::pair<std::string, float>> texts;
};

Touch parseTouch(const std::vector<std::string>& lines) {
    Touch t;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string kind, name;
        in >> kind >> name;
        if (kind == "target") {
            Box b{name};
            if (in >> b.x >> b.y >> b.w >> b.h) t.targets.push_back(b);
        } else if (kind == "text") {
            float size = 0;
            if (in >> size) t.texts.emplace_back(name, size);
        }
    }
    return t;
}

// The gap between two rectangles that do not meet: the larger of the two axes' gaps.
int gapBetween(const Box& a, const Box& b) {
    const int dx = std::max(a.x - (b.x + b.w), b.x - (a.x + a.w));
    const int dy = std::max(a.y - (b.y + b.h), b.y - (a.y + a.h));
    return std::max(dx, dy);
}

// The floors' faults, in pixels of a screen `ratio` drawable pixels per layout pixel.
std::vector<std::string> floorFaults(const Touch& t, float ratio) {
    std::vector<std::string> faults;
    // Rounding outwards adds up to a pixel to each side.
    const float least = kTargetFloor * ratio - 1, gap = kTargetGap * ratio - 2;
    for (std::size_t i = 0; i < t.targets.size(); ++i) {
        const Box& a = t.targets[i];
        if (static_cast<float>(std::min(a.w, a.h)) < least)
            faults.push_back(a.name + " is " + std::to_string(a.w) + "x" + std::to_string(a.h));
        for (std::size_t j = i + 1; j < t.targets.size(); ++j) {
            const Box& b = t.targets[j];
            if (holds(a, b) || holds(b, a)) continue;
            if (static_cast<float>(gapBetween(a, b)) < gap)
                faults.push_back(a.name + " and " + b.name + " are " +
                                 std::to_string(gapBetween(a, b)) + " px apart");
        }
    }
    for (const auto& [path, size] : t.texts)
        if (size < kTextFloor * ratio - 0.05f)
            faults.push_back(path + " is set at " + std::to_string(size) + " px");
    return faults;
}

class TouchLayout : public ::testing::TestWithParam<TouchShape> {
  protected:
    void SetUp() override {
        if (const std::string error = fonts_.load(); !error.empty()) GTEST_SKIP() << error;
        const TouchShape& s = GetParam();
        game::GameSessionConfig config;
        config.seed = 5;
        width_ = static_cast<int>(static_cast<float>(s.cssWidth) * s.ratio);
        height_ = static_cast<int>(static_cast<float>(s.cssHeight) * s.ratio);
        config.screenWidth = static_cast<float>(width_);
        config.screenHeight = static_cast<float>(height_);
        config.contentScale = s.ratio;
        session_ = std::make_unique<game::GameSession>(config);
        ASSERT_EQ(session_->buildError(), "");
        fonts_.measureTextsOf(session_->runtime());
        host_ = std::make_unique<app::GameScriptHost>(*session_, 0.1);
    }

    std::vector<std::string> run(const std::string& script) { return scriptLines(*host_, script); }

    WindowFonts fonts_;
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<app::GameScriptHost> host_;
    int width_ = 0, height_ = 0;
};

TEST_P(TouchLayout, EveryTargetAFingerWideEveryTextReadableAndTheBoardUncovered) {
    for (const Stop& stop : kTour) {
        SCOPED_TRACE(stop.name);
        if (stop.name == std::string("game, a long banner")) {
            session_->controller()->showNotification("WWWWWWWWWWWWWWWW WINS BY CHECKMATE", 30);
            run("wait 1.5");
        } else {
            run(stop.script);
        }
        std::vector<std::string> faults =
            floorFaults(parseTouch(run("print touch")), GetParam().ratio);
        const Layout layout = parseLayout(run("print layout"));
        for (const std::string& f : controlFaults(layout, width_, height_)) faults.push_back(f);
        if (stop.board)
            for (const std::string& f : layoutFaults(layout, width_, height_))
                if (f.find("smaller than") == std::string::npos) faults.push_back(f);
        for (const std::string& f : overflowLines(run("print overflow"))) faults.push_back(f);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults, 20);
    }
}

// The set-up's sliders stretch across a phone's page: each one's handle rides its bar from
// end to end as the value goes from the first to the last, and the group of options keeps the
// height the mode gives it (a row fewer with two players).
TEST_P(TouchLayout, SetUpSlidersSpanTheirStretchedBarsAndTheOptionsKeepTheModesHeight) {
    run("call setModeType 0\ncall switchScreen EnterName\nuntil screen EnterName 5\nwait 1");
    const std::string row = "Canvas/AllParent/EnterName/OptionsGroup/Group/ClockGroup/";
    platform::Scene& scene = session_->runtime().scene();
    auto rectOf = [&](const std::string& path) {
        const platform::Node* n = scene.find(path);
        const auto* rect = n ? n->get<platform::RectTransform>() : nullptr;
        return rect ? rect->screenRect() : platform::Rect{};
    };
    const platform::Rect track = rectOf(row + "TimeControlSlider/Track");
    ASSERT_GT(track.width, 0);
    EXPECT_GT(track.width, 0.7f * static_cast<float>(width_));  // across the page
    const std::pair<const char*, float> ends[] = {{"0", track.x}, {"3", track.x + track.width}};
    for (const auto& [value, end] : ends) {
        run("slider " + row + "TimeControlSlider " + value + "\nwait 0.5");
        const platform::Rect handle = rectOf(row + "TimeControlSlider/Handle");
        EXPECT_NEAR(handle.x + handle.width / 2, end, 2) << "at value " << value;
    }
    const float options = rectOf("Canvas/AllParent/EnterName/OptionsGroup").height;
    run("call setModeType 1\ncall switchScreen EnterName\nwait 1");
    EXPECT_LT(rectOf("Canvas/AllParent/EnterName/OptionsGroup").height, options);
}

// On a phone the Customize choices are a card along the foot: what a choice changes shows
// above it, the camera framing the board there with every square inside the screen's sides.
TEST_P(TouchLayout, CustomizeFramesTheBoardAboveItsChoices) {
    run("call goToCustomize\nuntil screen Customize 5\n"
        "click Canvas/AllParent/Customize/Choices/BorderBtn\nwait 4");
    const Layout layout = parseLayout(run("print layout"));
    const auto card =
        std::find_if(layout.controls.begin(), layout.controls.end(),
                     [](const Box& b) { return b.name == "Canvas/AllParent/Customize/Choices"; });
    ASSERT_NE(card, layout.controls.end());
    ASSERT_EQ(layout.squares.size(), 64u);
    int above = 0;
    for (const Box& square : layout.squares) {
        const int middleX = square.x + square.w / 2, middleY = square.y + square.h / 2;
        EXPECT_TRUE(middleX > 0 && middleX < width_ && middleY > 0)
            << square.name << " at " << middleX << "," << middleY << " is off the screen";
        if (middleY < card->y) ++above;
    }
    // The near corner may dip behind the card's top edge on the smallest phone.
    EXPECT_GE(above, 56) << "of 64 squares, only these lie above the choices";
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, TouchLayout, ::testing::ValuesIn(kTouchShapes), caseName);

}  // namespace
}  // namespace chessroom::testing
