// chessroom-match: plays two UCI engines against each other from balanced openings, both colours
// of each, on a clock of its own, and prints every game's result, the score and an Elo estimate
// with its 95 % error bar. The games are judged on the engine's own board (PlayedGame): an
// illegal move, a flag fall or a dead engine loses; mate, stalemate, threefold repetition, the
// fifty-move rule, bare kings or a lone minor piece and a 400-ply cap end a game.
//
//   chessroom-match --first CMD --second CMD [--first-option Name=Value]...
//                   [--second-option Name=Value]... [--tc BASE+INC] [--games N]
//                   [--concurrency N] [--pgn FILE] [--name1 NAME] [--name2 NAME]
//
// BASE and INC are seconds (10+0.1). Each CMD runs under /bin/sh, so it may carry arguments;
// pin the whole match with taskset and the engines inherit the cores.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/played_game.h"
#include "tools/uci/match_openings.h"

namespace {

namespace E = Mirelk::Chess::Engine;
using Clock = std::chrono::steady_clock;

// One side of the match. The games only read it, so one object serves all worker threads, and each
// game starts its own process from it.
struct EngineSetup {
    std::string command;
    std::string name;
    std::vector<std::string> options;  // "Name=Value"
};

// One engine process with a line reader that waits at most until a deadline.
class EngineProcess {
  public:
    // One pipe feeds the engine's standard input and the other carries its standard output back.
    // True means only that the fork succeeded: a command the shell cannot run shows up later, when
    // ReadLine meets the end of the output.
    bool Start(const std::string& command) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves at once, without flushing stdio buffers
            // or running exit handlers copied from the parent.
            _exit(127);
        }
        // The parent drops the ends the child uses. If it kept the write end of fromChild, read
        // could not report the end of output after the engine has gone.
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
        return true;
    }

    // Does nothing when no process was forked, as for Black when White failed to start. Otherwise
    // both ways out collect the child with waitpid, so a long match does not pile up zombies.
    ~EngineProcess() {
        if (pid_ <= 0) return;
        Send("quit");
        close(in_);
        // A polite quit first; an engine still running after half a second is killed.
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                close(out_);
                return;
            }
            usleep(10000);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(out_);
    }

    // A failed write only marks the engine dead, and ReadLine still hands out the lines already
    // buffered before it gives up. This depends on main ignoring SIGPIPE.
    void Send(const std::string& line) {
        const std::string text = line + "\n";
        if (write(in_, text.data(), text.size()) < 0) dead_ = true;
    }

    // The next line, or false when the deadline passed or the engine's output ended.
    bool ReadLine(std::string& line, Clock::time_point deadline) {
        // Buffered lines are served before the deadline is looked at, since one read may bring
        // several lines or part of one. After "info a\nbest" the caller gets "info a", and "best"
        // stays in buffer_ until its line end arrives.
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                buffer_.erase(0, end + 1);
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // The time left is cut to whole milliseconds, so a remaining 0.7 ms counts as 0 and
            // ends the wait.
            if (left.count() <= 0 || dead_) return false;
            pollfd fd{out_, POLLIN, 0};
            // A timeout gives 0 and an interrupted poll gives -1. Both go round again, where the
            // deadline check decides.
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            // Nothing read means the output has ended. dead_ stays set, so later calls fail
            // without waiting once the buffer holds no full line.
            if (got <= 0) {
                dead_ = true;
                return false;
            }
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // Reads lines until one starts with `word`; false on the deadline.
    bool WaitFor(const std::string& word, Clock::time_point deadline,
                 std::string* found = nullptr) {
        std::string line;
        // The deadline is a fixed point in time, so an engine that keeps sending info lines cannot
        // stretch it. Lines that do not begin with the word are dropped.
        while (ReadLine(line, deadline)) {
            if (line.rfind(word, 0) == 0) {
                if (found != nullptr) *found = line;
                return true;
            }
        }
        return false;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    bool dead_ = false;
    std::string buffer_;
};

struct GameResult {
    int firstPoints2 = 0;  // the first engine's points, doubled (0, 1 or 2)
    std::string result;    // "1-0", "0-1", "1/2-1/2"
    std::string reason;
    // The opening and then the moves played, separated by spaces. PlayGame refreshes it at the top
    // of each ply, so an illegal last move is not in it, and it stays empty when the game ends
    // before the first ply.
    std::string moves;
    std::string timedMoves;  // the moves played, each with {ms used/ms left before it}
    int timeLoser = -1;      // 0 the first engine, 1 the second, -1 none
};

// Starts the engine and sets its options. One ten-second deadline covers both waits: an engine
// that takes 7 s to say uciok has 3 s left for readyok.
bool Prepare(EngineProcess& engine, const EngineSetup& setup) {
    if (!engine.Start(setup.command)) return false;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    engine.Send("uci");
    if (!engine.WaitFor("uciok", deadline)) return false;
    for (const std::string& option : setup.options) {
        // Splits at the first '=', so "Hash=64" is sent as "setoption name Hash value 64" and any
        // further '=' stays in the value.
        const std::size_t eq = option.find('=');
        engine.Send("setoption name " + option.substr(0, eq) + " value " + option.substr(eq + 1));
    }
    engine.Send("isready");
    return engine.WaitFor("readyok", deadline);
}

// Bare kings, or kings and one knight or bishop: no mate can come.
bool DeadPosition(const std::string& fen) {
    int minors = 0;
    // Only the piece placement, up to the first space, is scanned. Otherwise the "b" that marks
    // Black to move would count as a bishop. A bishop on each side makes two minors, so that game
    // plays on.
    for (const char ch : fen.substr(0, fen.find(' '))) {
        if (std::string("pPrRqQ").find(ch) != std::string::npos) return false;
        if (std::string("nNbB").find(ch) != std::string::npos) ++minors;
    }
    return minors <= 1;
}

int HalfMoveClock(const std::string& fen) {
    std::size_t at = 0;
    // Four steps past a space land on the fifth field: "... w KQkq - 12 34" gives 12, as atoi
    // stops at the next space. The FEN must have that field.
    for (int field = 0; field < 4; ++field) at = fen.find(' ', at) + 1;
    return std::atoi(fen.c_str() + at);
}

// Plays one game; `firstIsWhite` gives the first engine white.
GameResult PlayGame(const EngineSetup& first, const EngineSetup& second, bool firstIsWhite,
                    const std::vector<std::string>& opening, std::int64_t baseMs,
                    std::int64_t incMs) {
    GameResult game;
    // Indexed by colour, 0 White and 1 Black, as are setups, left and mover. The processes belong
    // to this one game, and the destructors end them on every return.
    EngineProcess engines[2];
    const EngineSetup* setups[2] = {firstIsWhite ? &first : &second,
                                    firstIsWhite ? &second : &first};
    const auto finish = [&](int winner, const std::string& reason) {
        // winner: 0 white, 1 black, -1 draw
        game.reason = reason;
        game.result = winner == 0 ? "1-0" : winner == 1 ? "0-1" : "1/2-1/2";
        // The winner is a colour but the points belong to the first engine. With the first engine
        // Black, winner 1 gives the result "0-1" and 2 points.
        const int firstColour = firstIsWhite ? 0 : 1;
        game.firstPoints2 = winner == -1 ? 1 : winner == firstColour ? 2 : 0;
        return game;
    };
    // An engine that cannot be prepared loses to the other colour. White is tried first, so when
    // it fails Black is never started.
    for (int c = 0; c < 2; ++c) {
        if (!Prepare(engines[c], *setups[c]))
            return finish(1 - c, setups[c]->name + " did not start");
    }
    E::PlayedGame board;
    // Serves only to turn each FEN into a key for the repetition count; the game itself is kept in
    // board.
    E::ChessEngine keyBoard(false);
    std::vector<std::uint64_t> keys;
    std::string moveText;
    for (const std::string& move : opening) {
        // A fault in the opening list is neither engine's doing, so it scores as a draw.
        if (!board.Play(move)) return finish(-1, "bad opening move " + move);
        moveText += (moveText.empty() ? "" : " ") + move;
    }
    // This exchange comes before any clock runs, so time spent on ucinewgame is not charged to a
    // player.
    for (int c = 0; c < 2; ++c) {
        engines[c].Send("ucinewgame");
        engines[c].Send("isready");
        engines[c].WaitFor("readyok", Clock::now() + std::chrono::seconds(10));
    }
    std::int64_t left[2] = {baseMs, baseMs};
    // Counts the plies after the opening only, so the cap of 400 does not include the opening's
    // moves.
    for (int ply = 0;; ++ply) {
        game.moves = moveText;
        keyBoard.Initialize(board.Fen());
        // The first key is that of the position the opening leaves, and one more is added before
        // each move.
        keys.push_back(E::PositionKey(keyBoard));
        // Tested before the draw rules, so a mating move that also brings the half-move clock to
        // 100 still wins.
        if (!board.HasLegalMove()) {
            const int mover = board.WhiteToMove() ? 0 : 1;
            return board.InCheck() ? finish(1 - mover, "checkmate") : finish(-1, "stalemate");
        }
        // The current position is already in keys, so a count of 3 means that this is its third
        // appearance.
        if (std::count(keys.begin(), keys.end(), keys.back()) >= 3)
            return finish(-1, "threefold repetition");
        // The clock counts single moves, so 100 stands for fifty by each side.
        if (HalfMoveClock(board.Fen()) >= 100) return finish(-1, "fifty-move rule");
        if (DeadPosition(board.Fen())) return finish(-1, "insufficient material");
        if (ply >= 400) return finish(-1, "400 plies");
        const int mover = board.WhiteToMove() ? 0 : 1;
        EngineProcess& engine = engines[mover];
        // The whole game is sent again from the start position each time, opening included, so the
        // engine needs no memory of earlier moves.
        engine.Send("position startpos" + (moveText.empty() ? "" : " moves " + moveText));
        engine.Send("go wtime " + std::to_string(left[0]) + " btime " + std::to_string(left[1]) +
                    " winc " + std::to_string(incMs) + " binc " + std::to_string(incMs));
        const auto started = Clock::now();
        std::string line;
        // The wait runs 5 s past the flag, which tells a late engine from a silent one. With 800
        // ms left, an answer after 1200 ms is a loss on time, while none within 5800 ms is "gave
        // no move" and does not count in timeLoser.
        const bool answered = engine.WaitFor(
            "bestmove", started + std::chrono::milliseconds(left[mover] + 5000), &line);
        const std::int64_t used =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
        if (!answered) return finish(1 - mover, setups[mover]->name + " gave no move");
        // Checked before the increment is added: with 300 ms left and 100 ms increment, a move
        // taking 350 ms loses. Using exactly what is left does not.
        if (used > left[mover]) {
            // Turns the colour into an engine: when Black oversteps and the first engine is White,
            // the loser is 1, the second engine.
            game.timeLoser = (mover == 0) == firstIsWhite ? 0 : 1;
            return finish(1 - mover, setups[mover]->name + " lost on time: used " +
                                         std::to_string(used) + " ms with " +
                                         std::to_string(left[mover]) + " ms left");
        }
        game.timedMoves += " {" + std::to_string(used) + "/" + std::to_string(left[mover]) + "}";
        // With 5000 ms left, 1200 ms used and an increment of 100 ms, 3900 ms remain.
        left[mover] += incMs - used;
        // "bestmove " takes 9 characters. In "bestmove e2e4 ponder e7e5" the next space is at 13,
        // so 4 characters are taken; with no further space the rest of the line is the move, and a
        // bare "bestmove" gives an empty one.
        const std::string move = line.size() > 9 ? line.substr(9, line.find(' ', 9) - 9) : "";
        // moveText grows only after the board has accepted the move, so the opponent is never sent
        // an illegal one.
        if (!board.Play(move))
            return finish(1 - mover, setups[mover]->name + " played illegal " + move);
        moveText += (moveText.empty() ? "" : " ") + move;
        game.timedMoves += " " + move;
    }
}

// The Elo difference of a score fraction.
double EloOf(double score) {
    // Keeps the formula finite at scores of 0 and 1, and for bounds pushed past them by the error,
    // so the result stays within about 1200 either way. A score of 0.75 gives about +191.
    score = std::clamp(score, 0.001, 0.999);
    return -400.0 * std::log10(1.0 / score - 1.0);
}

// "10+0.1" gives 10000 and 100 ms, and "60" gives 60000 with no increment. Text that is not a
// number reads as 0, so such a base is refused, while a zero increment is allowed.
bool ReadTimeControl(const std::string& text, std::int64_t& baseMs, std::int64_t& incMs) {
    const std::size_t plus = text.find('+');
    baseMs = static_cast<std::int64_t>(std::atof(text.substr(0, plus).c_str()) * 1000);
    incMs = plus == std::string::npos
                ? 0
                : static_cast<std::int64_t>(std::atof(text.substr(plus + 1).c_str()) * 1000);
    return baseMs > 0 && incMs >= 0;
}

int Usage() {
    std::cerr << "usage: chessroom-match --first CMD --second CMD [--first-option Name=Value]... "
                 "[--second-option Name=Value]... [--tc BASE+INC] [--games N] "
                 "[--concurrency N] [--pgn FILE] [--name1 NAME] [--name2 NAME]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Without this, writing to an engine that has died would end the whole match instead of losing
    // one game.
    signal(SIGPIPE, SIG_IGN);
    EngineSetup first{"", "first", {}};
    EngineSetup second{"", "second", {}};
    std::string tc = "10+0.1";
    std::string pgnPath;
    int games = 40;
    int concurrency = 1;
    // Every flag takes a value, so the arguments are read in pairs.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--first")
            first.command = value;
        else if (flag == "--second")
            second.command = value;
        else if (flag == "--first-option")
            first.options.push_back(value);
        else if (flag == "--second-option")
            second.options.push_back(value);
        else if (flag == "--name1")
            first.name = value;
        else if (flag == "--name2")
            second.name = value;
        else if (flag == "--tc")
            tc = value;
        else if (flag == "--games")
            games = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--concurrency")
            concurrency = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--pgn")
            pgnPath = value;
        else
            return Usage();
    }
    std::int64_t baseMs = 0;
    std::int64_t incMs = 0;
    if (first.command.empty() || second.command.empty() || !ReadTimeControl(tc, baseMs, incMs))
        return Usage();

    const std::vector<std::vector<std::string>> openings = chessroom::tools::MatchOpenings();
    // Sized before the threads start: each worker fills only the slots of its own games, and the
    // vector never moves.
    std::vector<GameResult> results(static_cast<std::size_t>(games));
    std::atomic<int> next{0};
    std::mutex printMutex;
    const auto worker = [&] {
        // The atomic counter hands each game number to exactly one worker, and a worker leaves
        // when the numbers run out.
        for (int g = next++; g < games; g = next++) {
            // Each opening is played twice, the first engine white in the first game.
            const bool firstIsWhite = g % 2 == 0;
            // Games 0 and 1 share opening 0, games 2 and 3 opening 1, and the list starts over
            // when it is used up. It must not be empty, and an odd number of games leaves the last
            // opening played with one colouring only.
            const auto& opening = openings[static_cast<std::size_t>(g / 2) % openings.size()];
            GameResult result = PlayGame(first, second, firstIsWhite, opening, baseMs, incMs);
            // Taken after the game is over, so games run side by side and only printing and
            // storing wait for each other. The lines may therefore appear out of game order.
            const std::lock_guard<std::mutex> lock(printMutex);
            std::cout << "game " << g + 1 << ": " << (firstIsWhite ? first.name : second.name)
                      << " - " << (firstIsWhite ? second.name : first.name) << " " << result.result
                      << " (" << result.reason << ")" << std::endl;
            results[static_cast<std::size_t>(g)] = std::move(result);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < concurrency; ++t) threads.emplace_back(worker);
    // The results are read without a lock below, which is sound only once every worker has ended.
    for (std::thread& thread : threads) thread.join();

    int wins = 0, draws = 0, losses = 0;
    int timeLosses[2] = {0, 0};
    for (const GameResult& r : results) {
        if (r.firstPoints2 == 2)
            ++wins;
        else if (r.firstPoints2 == 1)
            ++draws;
        else
            ++losses;
        if (r.timeLoser >= 0) ++timeLosses[r.timeLoser];
    }
    // At least 1, as --games is raised to that, so the divisions below are defined.
    const double n = games;
    const double score = (wins + draws / 2.0) / n;
    // The standard error of the mean score per game, from the spread of the games' results.
    const double variance = (wins * std::pow(1 - score, 2) + draws * std::pow(0.5 - score, 2) +
                             losses * std::pow(score, 2)) /
                            n;
    // 1.96 standard errors span 95 % of a normal distribution. For +10 =20 -10 the score is 0.5,
    // the variance 0.125 and the error 1.96 * sqrt(0.125 / 40), about 0.11.
    const double error = 1.96 * std::sqrt(variance / n);
    const double elo = EloOf(score);
    // Elo is not linear in the score, so both ends are converted and half their distance is shown:
    // 0.5 +/- 0.11 becomes about 77 Elo. When all games end alike the spread, and so the margin,
    // is 0.
    const double margin = (EloOf(score + error) - EloOf(score - error)) / 2;
    if (!pgnPath.empty()) {
        std::ofstream pgn(pgnPath);
        for (int g = 0; g < games; ++g) {
            const GameResult& r = results[static_cast<std::size_t>(g)];
            // Must follow the worker's rule for colours, since GameResult does not store who had
            // White.
            const bool firstIsWhite = g % 2 == 0;
            pgn << "[White \"" << (firstIsWhite ? first.name : second.name) << "\"]\n[Black \""
                << (firstIsWhite ? second.name : first.name) << "\"]\n[Result \"" << r.result
                << "\"]\n[Termination \"" << r.reason << "\"]\n\n{uci moves} " << r.moves << " "
                << r.result << "\n{each move's ms used/ms left}" << r.timedMoves << "\n\n";
        }
    }
    std::printf(
        "%s against %s at %s: +%d =%d -%d, %.1f of %d (%.1f %%), Elo %+.0f +/- %.0f "
        "(95 %%); games lost on time: %d by %s, %d by %s\n",
        first.name.c_str(), second.name.c_str(), tc.c_str(), wins, draws, losses,
        wins + draws / 2.0, games, 100 * score, elo, margin, timeLosses[0], first.name.c_str(),
        timeLosses[1], second.name.c_str());
    return 0;
}
