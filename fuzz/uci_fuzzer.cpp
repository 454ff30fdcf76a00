// Fuzzes chessroom-uci's command loop: any text, one command per line, through the session
// the program runs (searches on its worker thread, stopped by the commands that follow and by
// the quit at the end).
//
// Besides crashes, hangs and sanitizer reports, a finding is: a go without exactly one
// bestmove, or an output line longer than the engine ever writes (error lines quote at most
// 80 characters of the input).
//
// One session serves the whole run: making one (the engines' tables, the hash) cost far more
// than most inputs take to run. Before each input it is set back to a fresh session's state
// with the protocol's own commands: any job stopped, every option at its default, ucinewgame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "tools/uci/uci_options.h"
#include "tools/uci/uci_session.h"

namespace {

using chessroom::tools::UciOptions;
using chessroom::tools::UciSession;

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t kLongestLine = 600;
constexpr int kHashMegabytes = 1;

int bestmoves = 0;

UciSession& session() {
    static const std::unique_ptr<UciSession> shared = std::make_unique<UciSession>(
        [](const std::string& lines) {
            std::istringstream in(lines);
            for (std::string line; std::getline(in, line);) {
                check(line.size() <= kLongestLine);
                if (line.rfind("bestmove ", 0) == 0) ++bestmoves;
            }
        },
        kHashMegabytes);
    return *shared;
}

// Sets every option that differs from a fresh session's back to it, then starts a new game.
void reset(UciSession& s) {
    s.run("stop");
    s.waitIdle();
    UciOptions fresh;
    fresh.hashMegabytes = kHashMegabytes;
    const UciOptions& now = s.options();
    const auto set = [&s](const std::string& name, const std::string& value) {
        s.run("setoption name " + name + " value " + value);
    };
    if (now.level != fresh.level) set("Level", chessroom::tools::LevelName(fresh.level));
    if (now.limitStrength != fresh.limitStrength) set("UCI_LimitStrength", "false");
    if (now.elo != fresh.elo) set("UCI_Elo", std::to_string(fresh.elo));
    if (now.hashMegabytes != fresh.hashMegabytes) set("Hash", std::to_string(kHashMegabytes));
    if (now.ownBook != fresh.ownBook) set("OwnBook", "true");
    if (now.ponder != fresh.ponder) set("Ponder", "false");
    s.run("ucinewgame");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    UciSession& s = session();
    reset(s);
    bestmoves = 0;
    int gos = 0;
    std::istringstream in(text);
    bool running = true;
    for (std::string line; running && std::getline(in, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "go") ++gos;
        // A count runs to its end unless stopped, and the next command waits for it: the
        // deep ones (perft 4 to 8, minutes to hours) are counted at depth 3.
        std::string depth;
        if (first == "perft" && words >> depth && depth.size() == 1 && depth[0] >= '4' &&
            depth[0] <= '8')
            line = "perft 3";
        running = s.run(line);
    }
    if (running) s.run("quit");
    check(bestmoves == gos);
    return 0;
}
