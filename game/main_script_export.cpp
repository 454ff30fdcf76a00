// Handing the game to the player's other apps: EXPORT PGN (the kept file, then the share
// sheet or a download in a page, the clipboard on the desktop), COPY PGN and COPY FEN. The
// device answers now or in a later frame; the message then says in the player's words what
// happened, and a path in it breaks only between its folders.
#include <cstdlib>
#include <filesystem>

#include "game/game_archive.h"
#include "game/kept_game.h"
#include "game/main_script.h"
#include "platform/routine.h"
#include "platform/runtime.h"

namespace chessroom::game {

namespace {

// The file type a chess program opens; a share sheet that does not know it gets plain text.
constexpr const char* kPgnType = "application/x-chess-pgn";
// The longest line of a path in a message.
constexpr std::size_t kPathLineLength = 26;

// `text` in lines of at most kPathLineLength, broken only after one of `separators`: "/"
// between the folders of a path, "_" between the date, the time and the players of a kept
// game's name. A part longer than a line stays whole (the message box then takes a smaller
// font).
std::string brokenAtSeparators(const std::string& text, const char* separators) {
    std::string lines, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string part = text.substr(start, end - start);
        if (!line.empty() && line.size() + part.size() > kPathLineLength) {
            lines += line + "\n";
            line.clear();
        }
        line += part;
        start = end;
    }
    return lines + line;
}

// Where the kept file is, for a message: its folder (the home folder as "~"), then its name
// from a line of its own.
std::string whereTheFileIs(const std::string& path) {
    const std::filesystem::path p(path);
    std::string folder = p.parent_path().string();
    const char* home = std::getenv("HOME");
    const std::string homeDir = home ? home : "";
    if (!homeDir.empty() && (folder == homeDir || folder.rfind(homeDir + "/", 0) == 0))
        folder = "~" + folder.substr(homeDir.size());
    return brokenAtSeparators(folder + "/", "/") + "\n" +
           brokenAtSeparators(p.filename().string(), "_");
}

}  // namespace

platform::Sharing& mainScript::sharing() {
    // A scene without a runtime (unit tests of single operations) hands over to a stand-in.
    static platform::HeadlessSharing standIn;
    return runtime() ? runtime()->sharing() : standIn;
}

void mainScript::exportPgn() {
    // A finished game was kept when it ended; a running one is kept as it stands now.
    if (!bGameOver || keptGamePath.empty()) {
        const std::string folder = gamesFolderInUse();
        const GameTags tags = keptGameTags(*this);
        keptGameError = folder.empty() ? "Games are kept beside the preferences file, and this "
                                         "run has none; start the game without --prefs ''."
                                       : "";
        keptGamePath = folder.empty() ? ""
                                      : keepGame(folder, keptGamePgn(*this), tags.white, tags.black,
                                                 keptGameError);
    }
    const std::string pgn = keptGamePgn(*this);
    platform::Sharing& device = sharing();
    if (device.handsOverFiles()) {
        // The page's kept file lives in the browser's storage, out of the player's reach: the
        // file itself goes to the share sheet or the downloads.
        const std::string name = keptGamePath.empty()
                                     ? std::string("chessroom-game.pgn")
                                     : std::filesystem::path(keptGamePath).filename().string();
        awaitHandover(device.shareFile(name, kPgnType, pgn), HandedOver::PgnFile);
    } else {
        awaitHandover(device.copyText(pgn), HandedOver::PgnOnDesktop);
    }
}

void mainScript::copyPgn() {
    awaitHandover(sharing().copyText(keptGamePgn(*this)), HandedOver::PgnText);
}

void mainScript::copyFen() {
    if (!cgManager) return;
    // The position's six fields, without the blank the rules object's text may end in.
    std::string fen = cgManager->getFEN();
    while (!fen.empty() && fen.back() == ' ') fen.pop_back();
    awaitHandover(sharing().copyText(fen), HandedOver::FenText);
}

void mainScript::awaitHandover(const platform::HandoverPtr& handover, HandedOver what) {
    if (!handover) return;
    if (handover->done()) {
        showHandoverMessage(*handover, what);
        return;
    }
    if (!runtime()) return;
    // The answer comes from the device in a later frame (the share sheet waits for the
    // player); it is told only while the player is still where the request was made.
    const std::string askedOn = curScreen;
    startRoutine(platform::Routine()
                     .waitUntil([handover] { return handover->done(); })
                     .then([this, handover, what, askedOn] {
                         if (curScreen == askedOn) showHandoverMessage(*handover, what);
                     }));
}

void mainScript::showHandoverMessage(const platform::Handover& handover, HandedOver what) {
    using R = platform::HandoverResult;
    const bool ok = handover.result == R::Copied || handover.result == R::Shared ||
                    handover.result == R::Downloaded;
    const std::string why = handover.error.empty() ? "" : " (" + handover.error + ")";
    std::string message;
    switch (what) {
        case HandedOver::PgnFile:
            if (handover.result == R::Cancelled) return;  // the player closed the share sheet
            if (handover.result == R::Shared)
                message = "PGN SHARED.";
            else if (handover.result == R::Downloaded)
                message = "PGN DOWNLOADED: IT IS IN YOUR BROWSER'S DOWNLOADS.";
            else
                message = "THE PGN COULD NOT BE SHARED" + why + ". TRY COPY PGN.";
            break;
        case HandedOver::PgnOnDesktop: {
            const std::string copied =
                ok ? "PGN COPIED TO THE CLIPBOARD." : "THE PGN COULD NOT BE COPIED" + why + ".";
            if (keptGamePath.empty())
                message = copied + "\nTHE FILE COULD NOT BE SAVED.\n" + keptGameError;
            else
                message = copied + "\nTHE FILE IS IN\n" + whereTheFileIs(keptGamePath);
            break;
        }
        case HandedOver::PgnText:
        case HandedOver::FenText: {
            const std::string kind = what == HandedOver::PgnText ? "PGN" : "FEN";
            message = ok ? kind + " COPIED TO THE CLIPBOARD."
                         : "THE " + kind + " COULD NOT BE COPIED" + why + ".";
            break;
        }
    }
    messageBoxOk(message, "");
}

}  // namespace chessroom::game
