// The board on every screen shape: in the 3D play view and in the top view, for a player of
// White and of Black, all 64 squares are on the screen, large enough to tap, and clear of
// every control and card, as `print layout` reports them. Runs the game headless at each
// size, the way the program does with --width and --height.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/script_host.h"
#include "app/script_runner.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "layout_check.h"

namespace chessroom::testing {
namespace {

struct ViewCase {
    ScreenShape shape;
    bool playerWhite;
};

std::string caseName(const ::testing::TestParamInfo<ViewCase>& info) {
    return std::string(info.param.shape.name) + (info.param.playerWhite ? "_white" : "_black");
}

std::vector<ViewCase> allCases() {
    std::vector<ViewCase> cases;
    for (const ScreenShape& shape : kScreenShapes)
        for (bool white : {true, false}) cases.push_back({shape, white});
    return cases;
}

class BoardLayout : public ::testing::TestWithParam<ViewCase> {
  protected:
    void SetUp() override {
        session_ = std::make_unique<game::GameSession>(layoutSessionConfig(GetParam().shape));
        ASSERT_EQ(session_->buildError(), "");
        session_->controller()->showHelpScreen = false;
        // Ten frames a second: the camera flights take the same game time in fewer frames.
        host_ = std::make_unique<app::GameScriptHost>(*session_, 0.1);
    }

    std::vector<std::string> run(const std::string& script) { return scriptLines(*host_, script); }

    void expectUsableBoard(const std::string& view) {
        SCOPED_TRACE(view);
        const Layout layout = parseLayout(run("print layout"));
        const std::vector<std::string> faults =
            layoutFaults(layout, GetParam().shape.width, GetParam().shape.height);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
    }

    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<app::GameScriptHost> host_;
};

TEST_P(BoardLayout, EverySquareOnScreenTappableAndClearOfControls) {
    run(std::string("call setModeType 0\ncall setPlayerColor ") +
        (GetParam().playerWhite ? "0" : "1") +
        "\ncall onClickStartGameBtn\nuntil screen InGame 5\nwait 7\n");
    expectUsableBoard("3D view");
    run("click Canvas/AllParent/InGame/CameraBtn\nwait 2\n");
    expectUsableBoard("top view");
}

TEST_P(BoardLayout, TheReviewKeepsEverySquareClearOfItsControls) {
    run(std::string("call setModeType 0\ncall setPlayerColor ") +
        (GetParam().playerWhite ? "0" : "1") +
        "\ncall onClickStartGameBtn\nuntil screen InGame 5\nwait 7\ncall openReview\n"
        "until screen Review 5\nwait 1\n");
    expectUsableBoard("review, 3D view");
    run("click Canvas/AllParent/Review/CameraBtn\nwait 2\n");
    expectUsableBoard("review, top view");
}

// The move list panel, once shown, is one more control the board keeps clear of.
TEST_P(BoardLayout, TheShownMoveListStaysClearOfTheBoard) {
    run(std::string("call setModeType 1\ncall setPlayerColor ") +
        (GetParam().playerWhite ? "0" : "1") +
        "\ncall onClickStartGameBtn\nuntil screen InGame 5\nwait 7\n"
        "click Canvas/AllParent/InGame/MoveListBtn\nwait 2\n");
    ASSERT_TRUE(game::mainScript::moveListShown);
    expectUsableBoard("3D view with the move list");
    run("click Canvas/AllParent/InGame/CameraBtn\nwait 2\n");
    expectUsableBoard("top view with the move list");
}

// A banner (here the longest kind: a game's end with a long name) rests over no square and
// no card, and no two controls of the HUD meet, in either view.
TEST_P(BoardLayout, TheBannerCoversNoSquareAndNoCard) {
    run(std::string("call setModeType 0\ncall setPlayerColor ") +
        (GetParam().playerWhite ? "0" : "1") +
        "\ncall onClickStartGameBtn\nuntil screen InGame 5\nwait 7\n");
    for (const char* view : {"3D view", "top view"}) {
        SCOPED_TRACE(view);
        session_->controller()->showNotification("WWWWWWWWWWWWWWWW WINS BY CHECKMATE", 30);
        run("wait 1.5\n");
        const Layout layout = parseLayout(run("print layout"));
        bool shown = false;
        for (const Box& c : layout.controls)
            shown = shown || c.name.find("Notification") != std::string::npos;
        EXPECT_TRUE(shown);
        const ScreenShape& s = GetParam().shape;
        std::vector<std::string> faults = layoutFaults(layout, s.width, s.height);
        for (const std::string& f : controlFaults(layout, s.width, s.height)) faults.push_back(f);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
        run("click Canvas/AllParent/InGame/CameraBtn\nwait 2\n");
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, BoardLayout, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace chessroom::testing
