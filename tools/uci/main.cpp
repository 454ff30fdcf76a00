// chessroom-uci: the engine behind the UCI protocol on standard input and output (see
// uci_session.h for the commands). At the end of the input a search that ends by itself is
// answered first, so `echo "go depth 6" | chessroom-uci` prints its move; then the program ends.
// A line longer than 1 MiB is answered with an info string and skipped; when memory runs out
// the program ends with a message and status 3.
#include <iostream>
#include <new>
#include <string>

#include "tools/common/line_input.h"
#include "tools/uci/uci_session.h"

int main() {
    using namespace chessroom::tools;
    std::ios::sync_with_stdio(false);
    try {
        UciSession session([](const std::string& text) {
            std::cout << text;
            std::cout.flush();
        });
        std::string line;
        for (LineStatus status; (status = readLine(std::cin, line)) != LineStatus::End;) {
            if (status == LineStatus::TooLong) {
                session.refuseLongLine(kMaxLineBytes);
            } else if (!session.run(line)) {
                return 0;
            }
        }
        session.endOfInput();
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "chessroom-uci: out of memory; the input asked for more than this machine "
                     "gives (try shorter lines or a smaller Hash)\n";
        return 3;
    }
    return 0;
}
