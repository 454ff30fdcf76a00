// Fuzzes the preference store's reader and the check every saved game passes before it is
// played on.
//
// The first byte picks what the rest of the input is (its two low bits):
//   0-2: the text of a preferences file, parsed in memory. A parse that succeeds must write
//        back to JSON that parses to the same store. Every text value is then taken as a saved
//        game's FEN: when the position check accepts it, the rules object must read it into
//        the same board, and its own FEN must pass the check as well.
//   3:   the bytes of a preferences file on disk, loaded through the store (the damaged-file
//        path that moves a file aside included) and saved back.
// Anything else that fails is a crash, a hang or a sanitizer report.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/log.h"
#include "platform/preferences.h"
#include "rules/chess_manager.h"
#include "rules/position_check.h"

namespace {

using chessroom::platform::Preferences;

void check(bool condition) {
    if (!condition) std::abort();
}

// The placement field with every digit run spelt out as dots, so equal boards compare equal.
std::string expandedPlacement(const std::string& fen) {
    const auto start = fen.find_first_not_of(' ');
    std::string board;
    for (auto at = start; at < fen.size() && fen[at] != ' '; ++at) {
        const char c = fen[at];
        if (c >= '1' && c <= '8') {
            board.append(static_cast<size_t>(c - '0'), '.');
        } else {
            board += c;
        }
    }
    return board;
}

void checkSavedGame(const std::string& fen) {
    if (!chessroom::rules::positionProblem(fen).empty()) return;
    chessroom::rules::ChessManager chess;
    chess.startFEN = fen;
    chess.setStartPosition("");
    const std::string written = chess.getFEN();
    check(chessroom::rules::positionProblem(written).empty());
    check(expandedPlacement(written) == expandedPlacement(fen));
}

void parseStore(const std::string& text) {
    Preferences store;
    std::string error;
    if (!Preferences::parseJson(text, store, error)) {
        check(!error.empty());
        return;
    }
    const std::string json = store.toJson();
    Preferences again;
    check(Preferences::parseJson(json, again, error));
    check(again.toJson() == json);
    for (const std::string& key : store.keys()) {
        if (store.hasKey(key)) checkSavedGame(store.getString(key, ""));
    }
}

void loadFile(const std::string& bytes) {
    // On a memory file system where there is one: every save syncs the file and its folder.
    static const std::string folder = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "chessroom-fuzz-XXXXXX").string();
        check(::mkdtemp(tmpl.data()) != nullptr);
        return tmpl;
    }();
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)removedAtExit;
    const std::string path = folder + "/prefs.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    Preferences store(path);
    store.setInt("startupCounter", store.getInt("startupCounter", 0) + 1);
    check(store.save());
    check(Preferences(path).getInt("startupCounter", 0) == store.getInt("startupCounter", 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        chessroom::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 3) == 3) {
        loadFile(text);
    } else {
        parseStore(text);
    }
    return 0;
}
