// chessroom-uci: the engine behind the UCI protocol on standard input and output (see
// uci_session.h for the commands).
#include <iostream>
#include <string>

#include "tools/uci/uci_session.h"

int main() {
    chessroom::tools::UciSession session;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool more = session.run(line, std::cout);
        std::cout.flush();
        if (!more) break;
    }
    return 0;
}
