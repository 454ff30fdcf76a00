// Handing the game to the device from the pause menu, with the headless stand-in as the
// device: EXPORT PGN on a desktop puts the PGN on the clipboard and says where the kept file
// is (a path broken only between its parts); in a page it hands the file to the share sheet,
// whose answer the message tells; COPY PGN and COPY FEN put their text on the clipboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/kept_game.h"
#include "platform/runtime.h"
#include "platform/sharing.h"
#include "platform/widgets.h"
#include "script_fixture.h"
#include "ui/message_box_script.h"
#include "ui/text_fit.h"

namespace chessroom::testing {
namespace {

using platform::HandoverResult;

class ExportTest : public ScriptFixture {
  protected:
    platform::HeadlessSharing& device() {
        auto* d = dynamic_cast<platform::HeadlessSharing*>(&session_->runtime().sharing());
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // A two-player game of two moves, paused.
    void pausedGame() { run(startGame(1) + moves("e2e4 e7e5") + "back\nuntil screen Pause 5\n"); }
    void press(const std::string& button) {
        run("click Canvas/AllParent/Pause/" + button + "\nwait 1\n");
    }
    std::filesystem::path keptFile() const {
        const auto games = folder_ / "games";
        for (const auto& e : std::filesystem::directory_iterator(games)) return e.path();
        return {};
    }
    static std::string fileText(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ExportTest, OnTheDesktopThePgnGoesToTheClipboardAndTheMessageSaysWhereTheFileIs) {
    // The home folder is this test's, so the message shows the kept file under "~".
    const char* home = std::getenv("HOME");
    const std::string oldHome = home ? home : "";
    setenv("HOME", folder_.c_str(), 1);
    pausedGame();
    press("ExportPgnBtn");
    if (oldHome.empty())
        unsetenv("HOME");
    else
        setenv("HOME", oldHome.c_str(), 1);

    const std::filesystem::path kept = keptFile();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(device().clipboard(), fileText(kept));
    EXPECT_NE(device().clipboard().find("1. e4 e5"), std::string::npos) << device().clipboard();
    EXPECT_EQ(print("screen"), "screen=MessageBox");
    const std::string& msg = ui::messageBoxScript::msgText;
    ASSERT_EQ(msg.rfind("PGN COPIED TO THE CLIPBOARD.\nTHE FILE IS IN\n~/games/\n", 0), 0u) << msg;
    // The file's name follows, broken only after its separators: joined again it is whole.
    const std::string shown = msg.substr(msg.find("~/games/\n") + 9);
    std::vector<std::string> parts;
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) parts.push_back(line);
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i + 1 < parts.size()) {
            EXPECT_EQ(parts[i].back(), '_') << "broken mid-part: " << shown;
        }
        joined += parts[i];
    }
    EXPECT_EQ(joined, kept.filename().string());
    // OK goes back to the pause menu, the game unchanged.
    run("click Canvas/AllParent/MessageBox/BG/Buttons/OkBtn\nuntil screen Pause 5\n");
    EXPECT_FALSE(controller().bGameOver);
}

TEST_F(ExportTest, ALongFolderIsBrokenBetweenItsFoldersOnly) {
    pausedGame();
    press("ExportPgnBtn");
    const std::string& msg = ui::messageBoxScript::msgText;
    const std::string where = msg.substr(msg.find("THE FILE IS IN\n") + 15);
    // The folder's lines each end after a "/", the file name's after a "_" (but the last).
    const std::size_t nameAt = where.rfind("/\n") + 2;
    const auto linesOf = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> folder = linesOf(where.substr(0, nameAt));
    const std::vector<std::string> name = linesOf(where.substr(nameAt));
    ASSERT_GE(folder.size(), 2u) << msg;
    std::string joined;
    for (const std::string& line : folder) {
        EXPECT_EQ(line.back(), '/') << "a folder broken mid-name: " << line;
        joined += line;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i + 1 < name.size()) {
            EXPECT_EQ(name[i].back(), '_') << "the name broken mid-part: " << name[i];
        }
        joined += name[i];
    }
    EXPECT_EQ(joined, keptFile().string());
    // The box takes a smaller font for the folder's long name rather than splitting it.
    platform::Node* box = scene().find("Canvas/AllParent/MessageBox/BG/Message");
    auto* text = box ? box->get<platform::Text>() : nullptr;
    ASSERT_NE(text, nullptr);
    EXPECT_LT(text->fontSize, 26);
    EXPECT_GE(text->fontSize, 16);
    EXPECT_TRUE(ui::longestWordWidth(*text) <= ui::textBoxWidth(*text) || text->fontSize == 16);
    // A short message keeps the box's own font.
    run("click Canvas/AllParent/MessageBox/BG/Buttons/OkBtn\nuntil screen Pause 5\n");
    press("CopyFenBtn");
    EXPECT_EQ(text->fontSize, 26);
}

TEST_F(ExportTest, InAPageTheFileGoesToTheShareSheetAndTheMessageTellsItsAnswer) {
    struct Case {
        HandoverResult answer;
        const char* message;  // nullptr: no message, the pause menu stays
    } const cases[] = {
        {HandoverResult::Shared, "PGN SHARED."},
        {HandoverResult::Downloaded, "PGN DOWNLOADED: IT IS IN YOUR BROWSER'S DOWNLOADS."},
        {HandoverResult::Cancelled, nullptr},
        {HandoverResult::Failed,
         "THE PGN COULD NOT BE SHARED (the test refused it). TRY COPY PGN."},
    };
    pausedGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        device().filesHandedOver = true;
        device().shareAnswer = c.answer;
        ui::messageBoxScript::msgText.clear();
        press("ExportPgnBtn");
        const platform::HeadlessSharing::Request& r = device().requests().back();
        EXPECT_EQ(r.kind, "share");
        EXPECT_EQ(r.mimeType, "application/x-chess-pgn");
        EXPECT_EQ(r.fileName, std::filesystem::path(controller().keptGamePath).filename().string());
        EXPECT_EQ(r.contents, game::keptGamePgn(controller()));
        EXPECT_TRUE(device().clipboard().empty()) << "a page shares the file, not the text";
        if (c.message == nullptr) {
            EXPECT_EQ(print("screen"), "screen=Pause");
            continue;
        }
        EXPECT_EQ(print("screen"), "screen=MessageBox");
        EXPECT_EQ(ui::messageBoxScript::msgText, c.message);
        run("click Canvas/AllParent/MessageBox/BG/Buttons/OkBtn\nuntil screen Pause 5\n");
    }
}

TEST_F(ExportTest, TheShareSheetsLaterAnswerIsToldWhenItComes) {
    pausedGame();
    device().filesHandedOver = true;
    device().shareAnswer = HandoverResult::Pending;
    press("ExportPgnBtn");
    // The sheet is open: nothing to tell yet, however long the player takes.
    run("wait 3\n");
    EXPECT_EQ(print("screen"), "screen=Pause");
    device().finish(HandoverResult::Shared);
    run("until screen MessageBox 5\n");
    EXPECT_EQ(ui::messageBoxScript::msgText, "PGN SHARED.");
}

TEST_F(ExportTest, AnAnswerAfterThePlayerLeftThePauseMenuIsNotShownOverTheGame) {
    pausedGame();
    device().filesHandedOver = true;
    device().shareAnswer = HandoverResult::Pending;
    press("ExportPgnBtn");
    run("back\nuntil screen InGame 5\nwait 1\n");
    device().finish(HandoverResult::Shared);
    run("wait 1\n");
    EXPECT_EQ(print("screen"), "screen=InGame");
    EXPECT_FALSE(controller().bGamePaused);
}

TEST_F(ExportTest, CopyPgnAndCopyFenPutTheirTextOnTheClipboard) {
    pausedGame();
    press("CopyPgnBtn");
    EXPECT_EQ(device().clipboard(), game::keptGamePgn(controller()));
    EXPECT_EQ(ui::messageBoxScript::msgText, "PGN COPIED TO THE CLIPBOARD.");
    run("click Canvas/AllParent/MessageBox/BG/Buttons/OkBtn\nuntil screen Pause 5\n");
    press("CopyFenBtn");
    EXPECT_EQ(device().clipboard(),
              "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
    EXPECT_EQ(ui::messageBoxScript::msgText, "FEN COPIED TO THE CLIPBOARD.");
    // Copying keeps no file: only EXPORT PGN does.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "games"));
}

TEST_F(ExportTest, AClipboardThatRefusesSaysSo) {
    pausedGame();
    device().copyAnswer = HandoverResult::Failed;
    press("CopyFenBtn");
    EXPECT_EQ(ui::messageBoxScript::msgText, "THE FEN COULD NOT BE COPIED (the test refused it).");
    run("click Canvas/AllParent/MessageBox/BG/Buttons/OkBtn\nuntil screen Pause 5\n");
    // On the desktop the file is still kept, and the message says where.
    press("ExportPgnBtn");
    EXPECT_EQ(ui::messageBoxScript::msgText.rfind(
                  "THE PGN COULD NOT BE COPIED (the test refused it).\nTHE FILE IS IN\n", 0),
              0u)
        << ui::messageBoxScript::msgText;
}

}  // namespace
}  // namespace chessroom::testing
