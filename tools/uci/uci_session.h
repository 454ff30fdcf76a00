// The engine behind the UCI protocol, one command line at a time.
//
// Commands: uci, debug, isready, setoption, register, ucinewgame, position startpos|fen <FEN>
// [moves ...], go [...], stop, ponderhit, quit, and for testing perft N, eval, book and
// bookdump. Searches and perft run on a worker thread, so stop, isready, ponderhit and quit are
// answered at once during a search (a perft count runs to its end unless stop or quit ends
// it: other commands, isready among them, wait for its answer); every go gives exactly one
// bestmove, after stop or ponderhit for go infinite and go ponder. A command that needs the engine
// (position, setoption, go, ...) while a search runs first stops that search and lets it answer.
//
// The moves of a position command are replayed on the engine's board, so the search sees the
// true half-move clock and every earlier position of the game.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/played_game.h"
#include "tools/uci/uci_options.h"

namespace Mirelk::Chess::Engine {
class ChessEngine;
class FullSearch;
}  // namespace Mirelk::Chess::Engine

namespace chessroom::tools {

// Receives the engine's output, whole lines each ending in '\n'. Called from the reading
// thread and from the worker, never from both at once.
using LineSink = std::function<void(const std::string&)>;

class UciSession {
  public:
    // `hashMegabytes` is the Hash option's value at the start (the fuzzer keeps it small).
    explicit UciSession(LineSink sink, int hashMegabytes = 16);
    ~UciSession();
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    // Runs one command line. False once "quit" was given (any search has then stopped).
    bool run(const std::string& line);

    // Answers a command line the reader dropped for being longer than `limit` bytes.
    void refuseLongLine(std::size_t limit);

    // Waits until the running search or perft has given its answer. For tests and the fuzzer.
    void waitIdle();

    // The input has ended: a search or count that ends by itself is waited for, one that waits
    // for stop (go infinite, go ponder) is stopped; then the session is done, as after quit.
    void endOfInput();

    // The FEN of the current position, with the true half-move clock and full-move number.
    std::string fen() const { return game_.Fen(); }
    const UciOptions& options() const { return options_; }

  private:
    void say(const std::string& text);
    void handshake();
    void position(const std::vector<std::string>& words);
    void go(const std::vector<std::string>& words);
    void perft(const std::vector<std::string>& words);
    void eval();
    void setOption(const std::vector<std::string>& words);
    void stop();
    void ponderHit();
    // Stops the running job and waits for its answer.
    void finishJob();
    void startJob(bool waitForStop, bool ponder, std::function<std::string()> job);
    std::string searchFull(const struct GoRequest& request);
    std::string searchLevel(PlayLevel level);

    LineSink sink_;
    std::mutex sayMutex_;
    UciOptions options_;
    Mirelk::Chess::Engine::PlayedGame game_;
    std::string positionProblem_;  // why the last position command was refused, "" when valid
    std::unique_ptr<Mirelk::Chess::Engine::FullSearch> search_;
    std::unique_ptr<Mirelk::Chess::Engine::ChessEngine> levelEngine_;

    // The worker and what its answer waits for. Guarded by stateMutex_.
    std::thread worker_;
    std::mutex stateMutex_;
    std::condition_variable stateChanged_;
    bool busy_ = false;          // a job runs or holds its answer
    bool stopped_ = false;       // stop (or quit) came for the running job
    bool waitForStop_ = false;   // go infinite: the answer waits for stop
    bool pondering_ = false;     // go ponder: the answer waits for ponderhit or stop
    bool countRunning_ = false;  // the job is a perft (reading thread only)
};

}  // namespace chessroom::tools
