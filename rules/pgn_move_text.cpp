// PGN reading, second half: the walk through the move text.
//
// The walk plays every move on the instance itself (unrecorded) so that the next written move is
// read in the right position, and puts every field it touched back when it ends, whether it
// succeeded or failed. The cursor only ever moves forward, and every index is checked against
// the end of the text, so no input can make the walk hang or read out of bounds.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/log.h"
#include "rules/chess_manager.h"
#include "rules/pgn_text.h"

namespace chessroom::rules {

namespace {

using Index = std::string::size_type;

// Returns to the same furthest cursor position before the walk gives up.
constexpr int kGuardLimit = 50;
// How far after a comment or variation a repeated black move number ("12...") is looked for.
constexpr Index kBlackNumberReach = 14;
// A tail this short may be the game result.
constexpr Index kTailLength = 9;
// Shorter words ("1", "0", "-") are parts of a spaced result, not a result of their own.
constexpr Index kShortestResultWord = 3;

bool isOneOf(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Index just after the bracket that closes the "{" or "(" at `open`, counting nested brackets
// of the same kind; the end of the text when none closes it. Inside a variation, comments are
// passed over whole, so a bracket written in a comment does not count.
Index afterClosing(const std::string& text, Index open) {
    const char opening = text[open];
    const char closing = opening == '{' ? '}' : ')';
    int depth = 0;
    for (Index at = open; at < text.size(); ++at) {
        const char c = text[at];
        if (opening == '(' && c == '{') {
            at = text.find('}', at);
            if (at == std::string::npos) return text.size();
        } else if (c == opening) {
            ++depth;
        } else if (c == closing && --depth == 0) {
            return at + 1;
        }
    }
    return text.size();
}

// After a comment or variation that interrupted black's move, the move number is usually
// written again ("12..."): the index just past its dots, or `from` when there is none.
Index pastRepeatedNumber(const std::string& text, Index from) {
    for (Index at = from; at < text.size() && at < from + kBlackNumberReach; ++at) {
        if (isOneOf(text[at], "{([$")) break;
        if (text.compare(at, 3, "...") == 0) return at + 3;
    }
    return from;
}

// Start of the next move token from `at`: spaces and dots are skipped, and so are move numbers
// ("12." or "12...") standing where black's move is expected.
Index tokenStart(const std::string& text, Index at) {
    for (;;) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '.')) ++at;
        Index digits = at;
        while (digits < text.size() && isDigit(text[digits])) ++digits;
        if (digits == at || digits >= text.size() || text[digits] != '.') return at;
        at = digits;
    }
}

// The characters from `from` up to the next space or the end.
std::string_view wordAt(const std::string& text, Index from) {
    const Index end = std::min(text.find(' ', from), text.size());
    return std::string_view(text).substr(from, end - from);
}

// The text from `from` on without its leading spaces.
std::string_view tailFrom(const std::string& text, Index from) {
    std::string_view tail(text);
    tail.remove_prefix(std::min(from, tail.size()));
    while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
    return tail;
}

}  // namespace

bool ChessManager::c0_PG_parseString(const std::string& str) {
    // The glyph table is built once; the play state is saved for the end.
    c0_PG_1 = "";
    if (c0_NAGs.empty()) c0_NAGs_define();
    const auto saved = pgn::SavedPlayState::capture(*this);

    // The standard start, or the position already set from the FEN tag.
    std::string colour = "w";
    if (startFEN.empty()) {
        setStartPosition("");
    } else {
        colour = curMovingSide == PLAYER_2 ? "b" : "w";
    }

    // A trailing space is dropped.
    c0_become = "";
    c0_from_engine_become = "";
    std::string text = str;
    if (!text.empty() && text.back() == ' ') text.pop_back();
    const Index size = text.size();
    int moveNumber = 1;

    // Executes one record read from the text; false when it cannot be played (a Chess960
    // castling the descriptor does not allow).
    const auto play = [this](const std::string& record) {
        c0_from_engine_become = record.size() > 5 && record[4] == '[' ? record.substr(5, 1) : "Q";
        bool played = true;
        if (c0_fischer) {
            const std::string code = record.substr(0, 4);
            if (code == "00**" || code == "000*") {
                played = c0_fischer_try_castle(code);
            } else {
                c0_fischer_cstl_move(record, false);
            }
        } else {
            c0_moveto(c0_convH888(record.substr(0, 2)), c0_convH888(record.substr(2, 2)), false);
        }
        if (played) curMovingSide = curMovingSide == PLAYER_1 ? PLAYER_2 : PLAYER_1;
        c0_from_engine_become = "";
        c0_become = "";
        return played;
    };

    // The walk.
    std::string failure;
    Index furthest = 0;
    bool started = false;
    int returns = 0;
    Index at = 0;
    while (at < size) {
        // Loop guard.
        if (!started || at > furthest) {
            furthest = at;
            returns = 0;
            started = true;
        } else if (at == furthest && ++returns > kGuardLimit) {
            failure = "Sorry, can't parse this PGN! Errors inside.";
            break;
        }
        // A run of spaces: its last space, or the bracket or glyph right after it.
        if (text[at] == ' ') {
            while (at + 1 < size && text[at + 1] == ' ') ++at;
            if (at + 1 < size && isOneOf(text[at + 1], "{([$")) ++at;
        }
        const char c = text[at];

        // Comment or variation.
        if (c == '{' || c == '(') {
            at = afterClosing(text, at);
            if (colour == "b") at = pastRepeatedNumber(text, at);
            continue;
        }

        // A move token.
        if (c == '.' || (c == ' ' && colour == "b")) {
            // A comment or variation between a move number and its move ("1. {c} e4") is
            // passed over here: white's move would otherwise never be read.
            Index start = tokenStart(text, at);
            while (start < size && (text[start] == '{' || text[start] == '(')) {
                start = tokenStart(text, afterClosing(text, start));
            }
            Index end = text.find_first_of(" {($", start);
            if (end == std::string::npos) end = size;
            const std::string token = text.substr(start, end - start);
            // Null moves ("Z0") and the en-passant remark after a capture ("e.p.") are no moves.
            if (token.empty() || token.find("Z0") != std::string::npos || token == "e.p.") {
                at = std::max(end, at + 1);
                continue;
            }
            if (pgn::isResult(token)) break;
            const std::string record = c0_from_Crafty_standard(token, colour);
            if (record.empty() || !play(record)) {
                failure = "Can't parse this PGN! move:" + std::to_string(moveNumber) + "." +
                          colour + " " + token;
                break;
            }
            c0_PG_1 += record;
            if (colour == "w") {
                colour = "b";
                at = end;
                continue;
            }
            colour = "w";
            ++moveNumber;
            if (end >= size) break;
            if (size - end <= kTailLength && pgn::isResult(tailFrom(text, end))) break;
            at = text[end] == ' ' ? end + 1 : end;
            continue;
        }

        // Anything else is passed over; a short tail may be the result, and so may a whole
        //     word, such as "1-0" followed by the next game of the same text.
        if (size - at <= kTailLength && pgn::isResult(tailFrom(text, at))) break;
        if (at == 0 || text[at - 1] == ' ') {
            const std::string_view word = wordAt(text, at);
            if ((word == "*" || word.size() >= kShortestResultWord) && pgn::isResult(word)) break;
        }
        ++at;
    }

    // Report a failure; put the play state back either way.
    if (!failure.empty() && c0_PG_viewer) logLine(failure);
    saved.restore(*this);
    return !failure.empty();
}

}  // namespace chessroom::rules
