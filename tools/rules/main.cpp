// chessroom-rules: drives one rules object from the command line, one command per input line
// and one answer line per command (see rules_commands.h for the commands).
#include <iostream>
#include <string>

#include "rules/chess_manager.h"
#include "tools/rules/rules_commands.h"

int main() {
    chessroom::rules::ChessManager chess;
    chess.setStartPosition("");
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        chessroom::tools::runRulesCommand(chess, line, std::cout);
        std::cout.flush();
    }
    return 0;
}
