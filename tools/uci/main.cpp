// chessroom-uci: the engine behind the UCI protocol on standard input and output (see
// uci_session.h for the commands). At the end of the input a search that ends by itself is
// answered first, so `echo "go depth 6" | chessroom-uci` prints its move; then the program ends.
#include <iostream>
#include <string>

#include "tools/uci/uci_session.h"

int main() {
    std::ios::sync_with_stdio(false);
    chessroom::tools::UciSession session([](const std::string& text) {
        std::cout << text;
        std::cout.flush();
    });
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!session.run(line)) return 0;
    }
    session.endOfInput();
    return 0;
}
