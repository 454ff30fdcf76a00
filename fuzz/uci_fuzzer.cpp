// Fuzzes chessroom-uci's command loop: any text, one command per line, through the session
// the program runs (searches on its worker thread, stopped by the commands that follow and by
// the quit at the end).
//
// Besides crashes, hangs and sanitizer reports, a finding is: a go without exactly one
// bestmove, or an output line longer than the engine ever writes (error lines quote at most
// 80 characters of the input).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/uci/uci_session.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t kLongestLine = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int bestmoves = 0;
    {
        chessroom::tools::UciSession session(
            [&bestmoves](const std::string& lines) {
                std::istringstream in(lines);
                for (std::string line; std::getline(in, line);) {
                    check(line.size() <= kLongestLine);
                    if (line.rfind("bestmove ", 0) == 0) ++bestmoves;
                }
            },
            1);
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
            running = session.run(line);
        }
        if (running) session.run("quit");
        check(bestmoves == gos);
    }
    return 0;
}
