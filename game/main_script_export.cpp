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
// The longest line of folders in a message; a folder name is never broken.
constexpr std::size_t kPathLineLength = 26;

// `folder` for a message: the home folder as "~", broken after a "/" where a line would grow
// longer than kPathLineLength, and ending in "/".
std::string folderLines(const std::string& folder) {
    std::string shown = folder;
    const char* home = std::getenv("HOME");
    const std::string homeDir = home ? home : "";
    if (!homeDir.empty() && shown.rfind(homeDir + "/", 0) == 0)
        shown = "~" + shown.substr(homeDir.size());
    if (shown.empty() || shown.back() != '/') shown += '/';
    std::string text, line;
    std::size_t start = 0;
    while (start < shown.size()) {
        const std::size_t slash = shown.find('/', start);
        const std::string part = shown.substr(start, slash - start + 1);
        if (!line.empty() && line.size() + part.size() > kPathLineLength) {
            text += line + "\n";
            line.clear();
        }
        line += part;
        start = slash + 1;
    }
    return text + line;
}

// Where the kept file is, for a message: its folder, then its name on a line of its own.
std::string whereTheFileIs(const std::string& path) {
    const std::filesystem::path p(path);
    return folderLines(p.parent_path().string()) + "\n" + p.filename().string();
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
    awaitHandover(sharing().copyText(cgManager->getFEN()), HandedOver::FenText);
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
                message = "PGN DOWNLOADED AS\n" +
                          (keptGamePath.empty()
                               ? std::string("chessroom-game.pgn")
                               : std::filesystem::path(keptGamePath).filename().string()) +
                          "\nIT IS IN YOUR BROWSER'S DOWNLOADS.";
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
