// chessroom-rules: drives one rules object from the command line, one command per input line
// and one answer line per command (see rules_commands.h for the commands). A line longer
// than 1 MiB is answered with an error and skipped; when memory runs out the program ends
// with a message and status 3.
#include <iostream>
#include <new>
#include <string>

#include "rules/chess_manager.h"
#include "tools/common/line_input.h"
#include "tools/rules/rules_commands.h"

int main() {
    using namespace chessroom::tools;
    std::ios::sync_with_stdio(false);
    try {
        chessroom::rules::ChessManager chess;
        chess.setStartPosition("");
        std::string line;
        for (LineStatus status; (status = readLine(std::cin, line)) != LineStatus::End;) {
            if (status == LineStatus::TooLong) {
                std::cout << "error: the line is longer than 1 MiB (" << kMaxLineBytes
                          << " bytes); it was skipped, give one command per shorter line\n";
            } else {
                runRulesCommand(chess, line, std::cout);
            }
            std::cout.flush();
        }
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "chessroom-rules: out of memory; the input asked for more than this machine "
                     "gives (try shorter lines or a smaller game)\n";
        return 3;
    }
    return 0;
}
