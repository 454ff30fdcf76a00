#include "tools/uci/go_command.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace chessroom::tools {
namespace {

// A whole number in 0..limit, or -1.
std::int64_t ParseNumber(const std::string& text, std::int64_t limit) {
    std::int64_t value = -1;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc{} || result.ptr != end || value < 0) return -1;
    return std::min(value, limit);
}

bool IsMoveText(const std::string& word) {
    const auto square = [&](std::size_t at) {
        return word[at] >= 'a' && word[at] <= 'h' && word[at + 1] >= '1' && word[at + 1] <= '8';
    };
    if (word.size() != 4 && word.size() != 5) return false;
    if (!square(0) || !square(2)) return false;
    return word.size() == 4 || std::string("qrbn").find(word[4]) != std::string::npos;
}

// Every keyword but these takes one number.
bool IsNumbered(const std::string& word) {
    static const char* const kNumbered[] = {"wtime",    "btime", "winc",  "binc", "movestogo",
                                            "movetime", "depth", "nodes", "mate"};
    return std::find(std::begin(kNumbered), std::end(kNumbered), word) != std::end(kNumbered);
}

bool IsKeyword(const std::string& word) {
    return IsNumbered(word) || word == "infinite" || word == "ponder" || word == "searchmoves";
}

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

}  // namespace

std::string Quote(const std::string& text) {
    constexpr std::size_t kShown = 80;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        out.push_back(ch >= 32 && ch < 127 ? static_cast<char>(ch) : '?');
    }
    if (text.size() > kShown) out += "...";
    return out + "'";
}

GoRequest ParseGo(const std::vector<std::string>& words, bool whiteToMove,
                  std::int64_t overheadMs) {
    GoRequest request;
    GoClock& clock = request.clock;
    Mirelk::Chess::Engine::SearchLimits& limits = request.limits;
    bool readingMoves = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (readingMoves && IsMoveText(word)) {
            limits.searchMoves.push_back(word);
            continue;
        }
        readingMoves = false;
        if (word == "infinite") {
            request.infinite = true;
            continue;
        }
        if (word == "ponder") {
            request.ponder = true;
            continue;
        }
        if (word == "searchmoves") {
            readingMoves = true;
            continue;
        }
        if (!IsNumbered(word)) {
            request.problems.push_back("ignoring " + Quote(word) +
                                       " in go: use depth, nodes, movetime, wtime, btime, winc, "
                                       "binc, movestogo, mate, infinite, ponder or searchmoves");
            continue;
        }
        std::int64_t value = i + 1 < words.size() ? ParseNumber(words[i + 1], kDayMs * 365) : -1;
        // A clock below zero is a clock with nothing left on it.
        if (value < 0 && (word == "wtime" || word == "btime") && i + 1 < words.size() &&
            words[i + 1].size() > 1 && words[i + 1][0] == '-' &&
            ParseNumber(words[i + 1].substr(1), kDayMs * 365) >= 0) {
            value = 0;
        }
        if (value < 0) {
            request.problems.push_back("ignoring go " + word +
                                       ": it needs a whole number of 0 or more");
            // A bad number is still the keyword's word, not one of its own.
            if (i + 1 < words.size() && !IsKeyword(words[i + 1])) ++i;
            continue;
        }
        ++i;
        if (word == "wtime") clock.wtime = value;
        if (word == "btime") clock.btime = value;
        if (word == "winc") clock.winc = value;
        if (word == "binc") clock.binc = value;
        if (word == "movestogo")
            clock.movestogo = static_cast<int>(std::min<std::int64_t>(value, 1000));
        if (word == "movetime") clock.movetime = value;
        if (word == "depth") limits.depth = static_cast<int>(std::min<std::int64_t>(value, 1000));
        if (word == "nodes") limits.nodes = static_cast<std::uint64_t>(value);
        // A mate in n moves is found within 2n - 1 plies.
        if (word == "mate")
            limits.depth = static_cast<int>(std::min<std::int64_t>(2 * value, 1000));
    }
    limits.ponder = request.ponder;
    if (!request.infinite) PlanTime(clock, whiteToMove, limits, overheadMs);
    // A go that names no limit at all still ends: a typed "go" answers after a while.
    if (!request.infinite && !request.ponder && limits.depth == 0 && limits.nodes == 0 &&
        limits.hardMs == 0) {
        limits.hardMs = kPlainGoMs;
    }
    return request;
}

void PlanTime(const GoClock& clock, bool whiteToMove, Mirelk::Chess::Engine::SearchLimits& limits,
              std::int64_t overheadMs) {
    overheadMs = std::clamp<std::int64_t>(overheadMs, 0, kMaxMoveOverheadMs);
    if (clock.movetime >= 0) {
        limits.softMs = 0;
        limits.hardMs = std::max<std::int64_t>(1, clock.movetime - overheadMs);
        return;
    }
    const std::int64_t left = whiteToMove ? clock.wtime : clock.btime;
    if (left < 0) return;
    const std::int64_t increment = whiteToMove ? clock.winc : clock.binc;
    // Without an increment that pays for the answer's overhead, every move of a long game
    // must come out of what is left: it is shared over more moves.
    const int guess = increment >= overheadMs && increment > 0 ? 20 : 40;
    const int movesToGo = clock.movestogo > 0 ? std::min(clock.movestogo, 40) : guess;
    // Kept back: the overhead of this answer, and for each move still to come a tenth of it
    // (at least 1 ms), so that a clock run low still pays for the answers that follow. Sudden
    // death has no end in sight: it keeps enough for a hundred more answers.
    const bool suddenDeath = clock.movestogo <= 0 && guess == 40;
    const std::int64_t answersAhead = suddenDeath ? std::max(movesToGo, 100) : movesToGo;
    const std::int64_t reserve =
        overheadMs + 10 + answersAhead * std::max<std::int64_t>(1, overheadMs / 10);
    const std::int64_t usable = left - reserve;
    if (usable <= 0) {
        // Move now: one iteration of one ply, which takes well under a millisecond.
        limits.softMs = 1;
        limits.hardMs = 1;
        limits.depth = 1;
        return;
    }
    std::int64_t hard = movesToGo == 1 ? usable * 3 / 4 : usable / 4;
    std::int64_t soft = usable / movesToGo + increment * 3 / 4;
    hard = std::max<std::int64_t>(1, std::min(hard, soft * 4));
    limits.softMs = std::max<std::int64_t>(1, std::min(soft, hard));
    limits.hardMs = hard;
}

}  // namespace chessroom::tools
