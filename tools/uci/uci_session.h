// The engine behind the UCI protocol, one command line at a time.
//
// Commands: uci, isready, ucinewgame, position startpos|fen <FEN> [moves ...], go [depth N],
// quit, and for testing perft N and eval. Moves of a position command are applied through the
// rules object, the way the game applies them, and the engine gets the FEN the rules object
// writes, with its full-move number corrected (the writer counts from 1 after a FEN start).
// Unknown commands go to the book commands before an error line is printed.
#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace Mirelk::Chess::Engine {
class ChessEngine;
}

namespace chessroom::tools {

class UciSession {
  public:
    UciSession();
    ~UciSession();
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    // Runs one command line and prints its answer lines. False once "quit" was given.
    bool run(const std::string& line, std::ostream& out);

    // The FEN the engine searches for the current position.
    const std::string& fen() const { return fen_; }

  private:
    void position(const std::string& rest, std::ostream& out);
    void go(const std::string& rest, std::ostream& out);
    void perft(const std::string& rest, std::ostream& out);
    void eval(std::ostream& out);

    std::unique_ptr<Mirelk::Chess::Engine::ChessEngine> engine_;
    std::string fen_;
};

// The level "go" searches at when it names no depth ("Hard").
inline constexpr int kDefaultGoDepth = 4;

}  // namespace chessroom::tools
