/*
 * Answers the UCI commands one line at a time and runs searches and perft counts on a worker
 * thread, so that stop, ponderhit and isready can be handled during a search. There is at most one
 * worker: startJob launches it, and commands that change or use the game, the options or the
 * engines call finishJob first, which lets the worker read them without a lock. Its progress is
 * shared through a few flags under stateMutex_, and a job's answer may be held back until stop or
 * ponderhit allows it. Both threads write through say.
 */
#include "tools/uci/uci_session.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <sstream>

#include "engine/chess_engine.h"
#include "engine/full_search.h"
#include "tools/uci/book_commands.h"
#include "tools/uci/fen_check.h"
#include "tools/uci/go_command.h"

namespace chessroom::tools {
namespace {

namespace E = Mirelk::Chess::Engine;

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Takes the words from `from` up to but not including `to`; an end past the last word is cut back.
std::string Join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < words.size(); ++i)
        out += (out.empty() ? "" : " ") + words[i];
    return out;
}

// The FEN the game itself hands its levels (half-move clock 0), with the full-move number
// raised past the opening book's moves when the book is switched off.
std::string LevelFen(const E::PlayedGame& game, bool withBook) {
    // The first four fields (pieces, side to move, castling, en passant) are kept, and the two
    // counters are written anew.
    const std::vector<std::string> fields = Words(game.Fen());
    int fullMove = game.FullMove();
    if (!withBook) fullMove = std::max(fullMove, E::Settings_Default_OpeningBookMaxMoveNo + 1);
    return Join(fields, 0, 4) + " 0 " + std::to_string(fullMove);
}

std::string InfoLine(const E::IterationReport& report) {
    std::ostringstream line;
    const std::int64_t ms = report.milliseconds;
    line << "info depth " << report.depth << " seldepth " << report.selDepth << " score ";
    if (report.mateIn != 0)
        line << "mate " << report.mateIn;
    else
        line << "cp " << report.score;
    // 50000 nodes in 250 ms print as 200000 nps. In a search of 0 ms the node count itself is
    // printed, which avoids a division by zero.
    line << " nodes " << report.nodes << " nps "
         << (ms > 0 ? report.nodes * 1000 / static_cast<std::uint64_t>(ms) : report.nodes)
         << " time " << ms;
    if (!report.pv.empty()) line << " pv " << Join(report.pv, 0, report.pv.size());
    return line.str() + "\n";
}

constexpr int kPerftMaxDepth = 8;

const char* kUnknownHint =
    "use uci, isready, setoption, ucinewgame, position, go, stop, ponderhit, quit, perft, eval, "
    "book or bookdump";

}  // namespace

// search_ is built from options_, so options_ must be declared before it in the class: members are
// initialised in the order of their declaration.
UciSession::UciSession(LineSink sink, int hashMegabytes)
    : sink_(std::move(sink)),
      options_{.hashMegabytes = hashMegabytes},
      search_(std::make_unique<E::FullSearch>(options_.hashMegabytes)),
      levelEngine_(std::make_unique<E::ChessEngine>(false)) {
    search_->SetPosition(game_);
}

// Destroying a std::thread that is still joinable ends the program, and the worker uses this
// object, so it is stopped and joined first.
UciSession::~UciSession() {
    finishJob();
}

void UciSession::say(const std::string& text) {
    // Keeps texts from the two threads from mixing. The worker calls this while it holds
    // stateMutex_, so the sink must not call back into the session: taking either mutex there
    // could deadlock.
    const std::lock_guard<std::mutex> lock(sayMutex_);
    sink_(text);
}

// Returns false for quit alone; a blank line is skipped.
bool UciSession::run(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    // A perft count runs to its end unless stopped: any other command (isready too) waits
    // for its answer first; stop ends it, and so does quit.
    if (countRunning_ && command != "stop" && command != "quit") waitIdle();
    if (command == "uci") {
        handshake();
    } else if (command == "isready") {
        // Answered at once, without ending a running search, as UCI asks.
        say("readyok\n");
    } else if (command == "debug" || command == "register") {
        // Nothing to switch on or register.
    } else if (command == "setoption") {
        setOption(rest);
    } else if (command == "ucinewgame") {
        // The worker may still be using the hash table and the game, so it has to end before
        // either is reset.
        finishJob();
        search_->ClearHash();
        std::string ignored;
        game_.Start(E::START_FEN, ignored);
        positionProblem_.clear();
    } else if (command == "position") {
        position(rest);
    } else if (command == "go") {
        go(rest);
    } else if (command == "stop") {
        stop();
    } else if (command == "ponderhit") {
        ponderHit();
    } else if (command == "perft") {
        perft(rest);
    } else if (command == "eval") {
        eval();
    } else if (command == "quit") {
        finishJob();
        return false;
    } else {
        // Book commands use levelEngine_, which a running job may be using too, so even a mistyped
        // command ends the search.
        finishJob();
        std::ostringstream out;
        if (runBookCommand(*levelEngine_, game_.Fen(), command, out)) {
            say(out.str());
        } else {
            say("info string unknown command " + Quote(command) + ": " + kUnknownHint + "\n");
        }
    }
    return true;
}

void UciSession::refuseLongLine(std::size_t limit) {
    say("info string the line is longer than 1 MiB (" + std::to_string(limit) +
        " bytes); it was skipped\n");
}

void UciSession::handshake() {
    say("id name Chess Room\nid author the Chess Room developers\n" + DescribeOptions() +
        "uciok\n");
}

void UciSession::setOption(const std::vector<std::string>& words) {
    // An option sent during a search ends it, and its bestmove goes out before the option is
    // changed.
    finishJob();
    const OptionChange change = ApplySetOption(words, options_);
    if (change.problem) say("info string " + *change.problem + "\n");
    if (change.hashChanged && !search_->ResizeHash(options_.hashMegabytes)) {
        say("info string Hash of " + std::to_string(options_.hashMegabytes) +
            " MB is more memory than there is; the table keeps its size, choose a smaller Hash\n");
    }
    if (change.clearHash) search_->ClearHash();
    search_->SetThreads(options_.threads);
}

void UciSession::position(const std::vector<std::string>& words) {
    finishJob();
    // The word after "startpos". For "fen" it moves on to "moves" or to the end of the line, so
    // the FEN may have any number of fields.
    std::size_t next = 1;
    std::string startFen;
    if (!words.empty() && words[0] == "startpos") {
        startFen = E::START_FEN;
    } else if (!words.empty() && words[0] == "fen") {
        while (next < words.size() && words[next] != "moves") ++next;
        startFen = Join(words, 1, next);
    } else {
        // The earlier game is kept here, unlike after a refused FEN.
        say("info string position needs 'startpos' or 'fen <FEN>', then optionally 'moves "
            "<move>...'\n");
        return;
    }
    const FenCheck check = CheckFen(startFen);
    if (!check.problem.empty()) {
        // The board falls back to the start position so that game_ still holds a valid game, while
        // positionProblem_ makes go and perft refuse until a good position or ucinewgame arrives.
        std::string ignored;
        game_.Start(E::START_FEN, ignored);
        positionProblem_ = check.problem + " in FEN " + Quote(startFen);
        say("info string refusing the position: " + positionProblem_ + "\n");
        return;
    }
    std::string error;
    game_.Start(check.fen, error);
    positionProblem_.clear();
    if (!game_.DroppedCastling().empty()) {
        say("info string dropping castling rights " + game_.DroppedCastling() +
            ": a right needs its king and rook on their first squares (e1 and h1 or a1, e8 and "
            "h8 or a8)\n");
    }
    if (next < words.size() && words[next] == "moves") ++next;
    for (; next < words.size(); ++next) {
        // The moves before the bad one stay played, and those after it are skipped because they
        // were meant for another position. "e2e4 e7e5 e4e5 g1f3" stops after e7e5, and a go then
        // searches that position.
        if (!game_.Play(words[next])) {
            say("info string illegal move " + Quote(words[next]) +
                ": the position stops before it; moves look like e2e4 or e7e8q\n");
            break;
        }
    }
}

// Runs job on a new worker and sends its answer when the flags allow. The old worker must be
// joined first, because assigning to a joinable std::thread ends the program.
void UciSession::startJob(bool waitForStop, bool ponder, std::function<std::string()> job) {
    finishJob();
    // Comes after finishJob, which may itself have asked the search to stop, and before the thread
    // exists, so a stop sent right after go is not wiped out.
    search_->ResetStop();
    {
        const std::lock_guard<std::mutex> lock(stateMutex_);
        busy_ = true;
        stopped_ = false;
        waitForStop_ = waitForStop;
        pondering_ = ponder;
    }
    worker_ = std::thread([this, job = std::move(job)] {
        const std::string answer = job();
        std::unique_lock<std::mutex> lock(stateMutex_);
        // The job has run without the lock, and only its answer waits here. A plain go passes
        // straight through, go infinite needs stop, and go ponder needs ponderhit or stop. With
        // both set, ponderhit alone is not enough.
        stateChanged_.wait(lock, [this] { return stopped_ || (!waitForStop_ && !pondering_); });
        // Sent while the lock is held, so a stop arriving now waits until the answer is out and
        // then finds the session idle.
        say(answer);
        busy_ = false;
        stateChanged_.notify_all();
    });
}

void UciSession::go(const std::vector<std::string>& words) {
    finishJob();
    GoRequest request = ParseGo(words, game_.WhiteToMove(), options_.moveOverheadMs);
    // Problems are only reported; the search goes ahead with what could be read.
    for (const std::string& problem : request.problems) say("info string " + problem + "\n");
    if (!positionProblem_.empty()) {
        say("info string no position to search: " + positionProblem_ +
            "; send a valid position first\n");
        // A GUI waits for a bestmove after every go, so the null move is sent even here. It goes
        // through startJob so that infinite and ponder still hold it back.
        startJob(request.infinite, request.ponder, [] { return std::string("bestmove 0000\n"); });
        return;
    }
    // Mate and stalemate need no search: the score is "mate 0" when the side to move is in check,
    // else "cp 0".
    if (!game_.HasLegalMove()) {
        const std::string score = game_.InCheck() ? "mate 0" : "cp 0";
        say("info depth 0 score " + score + "\n");
        startJob(request.infinite, request.ponder, [] { return std::string("bestmove 0000\n"); });
        return;
    }
    for (const std::string& move : request.limits.searchMoves) {
        if (!game_.IsLegal(move))
            say("info string searchmoves: " + Quote(move) + " is not legal here\n");
    }
    search_->SetPosition(game_);
    const PlayLevel level = options_.Effective();
    if (level == PlayLevel::Full) {
        // The request is copied into the job, since go returns and its local variables end while
        // the worker is still running.
        startJob(request.infinite, request.ponder, [this, request] { return searchFull(request); });
    } else {
        startJob(request.infinite, request.ponder, [this, level] { return searchLevel(level); });
    }
}

// Runs on the worker.
std::string UciSession::searchFull(const GoRequest& request) {
    // The book is left out when the GUI wants analysis, pondering or a choice among given moves,
    // and once the game is past the book's last move number.
    const bool fromBook = options_.ownBook && !request.infinite && !request.ponder &&
                          request.limits.searchMoves.empty() &&
                          game_.FullMove() <= E::Settings_Default_OpeningBookMaxMoveNo;
    // The position has to be loaded into levelEngine_ first, as the book is looked up by that
    // engine's hash code.
    if (fromBook && levelEngine_->ParseFEN(game_.Fen())) {
        const short packed = levelEngine_->obookmem.OBookGet(levelEngine_->GetHashCode());
        E::Move move;
        move.from = static_cast<std::uint8_t>(E::BookMoveFrom(packed));
        move.to = static_cast<std::uint8_t>(E::BookMoveTo(packed));
        const std::string text = move.ToString().value_or("");
        // An entry that is not positive, or whose move is not legal here, is passed over and the
        // normal search follows.
        if (packed > 0 && game_.IsLegal(text))
            return "info string book move\nbestmove " + text + "\n";
    }
    E::SearchLimits limits = request.limits;
    // A limited strength holds the search to its nodes a move (and the clock still counts).
    if (options_.limitStrength) {
        const std::uint64_t nodes = StrengthForElo(options_.elo).nodes;
        // The smaller limit wins. At Elo 1600 the strength allows 1039 nodes, so "go nodes 5000"
        // is cut to 1039 and "go nodes 500" stays. From 2100 on the strength adds no limit.
        if (nodes > 0) limits.nodes = limits.nodes > 0 ? std::min(limits.nodes, nodes) : nodes;
    }
    const E::SearchOutcome outcome =
        search_->Run(limits, [this](const E::IterationReport& report) { say(InfoLine(report)); });
    // 0000 is UCI's null move, sent when the search has none to offer.
    std::string answer = "bestmove " + outcome.bestMove.value_or("0000");
    if (outcome.ponderMove) answer += " ponder " + *outcome.ponderMove;
    return answer + "\n";
}

// Runs on the worker: exactly the game's answer at that level.
std::string UciSession::searchLevel(PlayLevel level) {
    const auto started = std::chrono::steady_clock::now();
    // The enum's numbers are the search depths, from 1 for Easy to 4 for Hard, so renumbering
    // PlayLevel would change the play. Full does not come here: go sends it to searchFull.
    const int depth = static_cast<int>(level);
    std::optional<std::string> move =
        levelEngine_->GetNextMove(LevelFen(game_, options_.ownBook), std::nullopt, depth);
    // The book's move is not tested for legality by the game's engine; a GUI must never get an
    // illegal one, so such a move (a hash collision) is searched again without the book.
    if (move && !game_.IsLegal(*move)) {
        move = levelEngine_->GetNextMove(LevelFen(game_, false), std::nullopt, depth);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    std::string answer;
    if (move) {
        answer = "info depth " + std::to_string(depth) + " nodes " +
                 std::to_string(levelEngine_->searchNodes) + " time " + std::to_string(ms) +
                 " pv " + *move + "\n";
    }
    // Without a move the info line is left out, but a bestmove still goes out.
    return answer + "bestmove " + move.value_or("0000") + "\n";
}

// Only asks for the end and does not wait; the worker sends its answer afterwards. With no job
// running it does nothing.
void UciSession::stop() {
    {
        const std::lock_guard<std::mutex> lock(stateMutex_);
        if (!busy_) return;
        stopped_ = true;
    }
    stateChanged_.notify_all();
    // Both engines are told, as the flags do not say which of them the job is using.
    search_->Stop();
    levelEngine_->AbortMove();
}

// Ignored unless a ponder search is on. If the search has already ended, clearing pondering_
// releases the answer that was waiting for it.
void UciSession::ponderHit() {
    {
        const std::lock_guard<std::mutex> lock(stateMutex_);
        if (!busy_ || !pondering_) return;
        pondering_ = false;
    }
    search_->PonderHit();
    stateChanged_.notify_all();
}

// The interrupted job still sends its answer before the join returns, so an old bestmove always
// comes before the next command's output. It must not be called on the worker, which would then
// join itself.
void UciSession::finishJob() {
    stop();
    waitIdle();
}

void UciSession::endOfInput() {
    bool waitsForStop = false;
    {
        const std::lock_guard<std::mutex> lock(stateMutex_);
        // With no more input, a stop or ponderhit can no longer come, so a job waiting for one is
        // stopped. A plain go or a perft is left to finish, and piped commands get their full
        // answers.
        waitsForStop = busy_ && (waitForStop_ || pondering_);
    }
    if (waitsForStop) stop();
    waitIdle();
}

void UciSession::waitIdle() {
    // A worker that has already answered is still joinable, so this also clears away finished
    // jobs.
    if (worker_.joinable()) worker_.join();
    countRunning_ = false;
}

void UciSession::perft(const std::vector<std::string>& words) {
    finishJob();
    int depth = -1;
    if (words.size() == 1) {
        const char* end = words[0].data() + words[0].size();
        const auto result = std::from_chars(words[0].data(), end, depth);
        // The whole word must be a number: "4x" is turned into -1 and refused, as is a missing
        // depth.
        if (result.ec != std::errc{} || result.ptr != end) depth = -1;
    }
    if (depth < 0 || depth > kPerftMaxDepth) {
        say("info string perft needs a depth from 0 to " + std::to_string(kPerftMaxDepth) +
            " (each ply more takes some 30 times longer; stop ends a count), for example perft "
            "4\n");
        return;
    }
    if (!positionProblem_.empty()) {
        say("info string no position to count: " + positionProblem_ + "\n");
        return;
    }
    search_->SetPosition(game_);
    startJob(false, false, [this, depth] {
        const std::optional<std::uint64_t> count = search_->Perft(depth);
        // The count is empty when stop cut it short, and then the text says so instead of giving a
        // partial number.
        return count ? std::to_string(*count) + "\n" : std::string("info string perft stopped\n");
    });
    // Set only after startJob, whose finishJob clears the flag through waitIdle. From here on, run
    // makes commands other than stop and quit wait for the count.
    countRunning_ = true;
}

void UciSession::eval() {
    // The evaluation runs on the calling thread with levelEngine_, which a level search on the
    // worker would be using as well.
    finishJob();
    if (!levelEngine_->Initialize(game_.Fen())) {
        say("info string " + std::string(E::describe(levelEngine_->error)) + "\n");
        return;
    }
    say(std::to_string(levelEngine_->Evaluate()) + "\n");
}

}  // namespace chessroom::tools
