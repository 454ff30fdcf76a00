// PGN reading, first half: the text layout, the header tags and web addresses. The move text is
// walked in pgn_move_text.cpp.
//
// A header is a run of tags "[Name "value"]" at the start of the text. The tags are kept as
// written; a FEN tag sets the starting position (when none is set yet) and a setup tag switches
// Chess960 castling on or off.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/log.h"
#include "rules/chess_manager.h"
#include "rules/pgn_text.h"

namespace chessroom::rules {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kEnDash = "\xE2\x80\x93";
constexpr std::string::size_type kQuotedTagLength = 40;

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || isLineBreak(c);
}

// Index of the "]" that closes the tag whose text starts at `from`: the first one outside a
// quoted value (values may hold "]" and backslash escapes), else the first one at all; npos
// when the text ends inside the tag.
std::string::size_type tagEnd(const std::string& text, std::string::size_type from) {
    bool quoted = false;
    for (auto at = from; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted && c == '\\') {
            ++at;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ']' && !quoted) {
            return at;
        }
    }
    return text.find(']', from);
}

}  // namespace

namespace pgn {

std::string normalizeLayout(std::string_view text) {
    enum class Zone { kMoves, kTag, kTagValue, kComment };
    Zone zone = Zone::kMoves;
    std::string out;
    out.reserve(text.size());
    const auto put = [&out](char c) {
        if (c == ' ' && !out.empty() && out.back() == ' ') return;
        out += c;
    };
    bool lineStart = true;
    for (std::string::size_type at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const bool startsLine = lineStart;
        lineStart = isLineBreak(c);
        if (zone == Zone::kMoves && (c == ';' || (c == '%' && startsLine))) {
            // Rest-of-line comment or escape line: nothing of it is read.
            while (at + 1 < text.size() && !isLineBreak(text[at + 1])) ++at;
            put(' ');
            continue;
        }
        switch (zone) {
            case Zone::kMoves:
                if (c == '[') zone = Zone::kTag;
                if (c == '{') zone = Zone::kComment;
                break;
            case Zone::kTag:
                if (c == '"') zone = Zone::kTagValue;
                if (c == ']') zone = Zone::kMoves;
                break;
            case Zone::kTagValue:
                if (c == '\\' && at + 1 < text.size() && !isBlank(text[at + 1])) {
                    put(c);
                    put(text[++at]);
                    continue;
                }
                if (c == '"') zone = Zone::kTag;
                break;
            case Zone::kComment:
                if (c == '}') zone = Zone::kMoves;
                break;
        }
        put(isBlank(c) ? ' ' : c);
    }
    return out;
}

}  // namespace pgn

std::string ChessManager::getMovesFromPGN(const std::string& c0_PGN_str) {
    PGN_text = c0_PGN_str;
    c0_PG_gettable();
    return c0_PG_1;
}

void ChessManager::c0_PG_gettable() {
    // A fresh header; line breaks, tabs and space runs become single spaces.
    c0_PGN_header.clear();
    PGN_text = pgn::normalizeLayout(PGN_text);
    std::string::size_type pos =
        PGN_text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;

    // The tags. Before the first one anything but a comment or a variation is passed over;
    //    after it, only spaces may separate tags, so the header of a following game in the same
    //    text is not taken for this game's.
    bool anyTag = false;
    // The first comment or variation; searched again only once the tags have passed it, so a
    // long header costs one pass over the text.
    auto bracket = PGN_text.find_first_of("({", pos);
    while (pos < PGN_text.size()) {
        const auto open = PGN_text.find('[', pos);
        if (open == std::string::npos) break;
        if (bracket != std::string::npos && bracket < pos)
            bracket = PGN_text.find_first_of("({", pos);
        if (bracket != std::string::npos && bracket < open) break;
        if (anyTag && PGN_text.find_first_not_of(' ', pos) != open) break;
        const auto close = tagEnd(PGN_text, open + 1);
        if (close == std::string::npos) {
            // The text ends inside a tag: there is no move text to read.
            c0_PG_1 = "";
            c0_errflag = true;
            if (c0_PG_viewer) {
                logLine("Can't parse this PGN! Header tag not closed: " +
                        PGN_text.substr(open, kQuotedTagLength));
            }
            return;
        }
        const std::string tag = PGN_text.substr(open + 1, close - open - 1);
        c0_PGN_header.push_back(tag);
        anyTag = true;
        pos = close + 1;

        std::string normalized = c0_ReplaceAll(c0_ReplUrl(tag), "'", "");
        normalized = c0_ReplaceAll(normalized, c0_peka, "");
        normalized = c0_ReplaceAll(normalized, std::string(kEnDash), "-");
        const std::string upper = pgn::upperCase(normalized);
        // The setup tag decides the castling mode.
        if (const auto at = pgn::findWithin(upper, "SETUP ", 2); at != std::string::npos) {
            c0_fischer = at + 6 < upper.size() && upper[at + 6] == '1';
        }
        // The FEN tag sets the starting position, unless one is set already.
        if (const auto at = pgn::findWithin(upper, "FEN ", 2);
            at != std::string::npos && startFEN.empty()) {
            startFEN = normalized.substr(at + 4);
            setStartPosition("");
        }
    }

    // The move text.
    c0_errflag = c0_PG_parseString(c0_ReplUrl(PGN_text.substr(std::min(pos, PGN_text.size()))));

    // Chess960: the wings the descriptor names are open.
    if (c0_fischer && !c0_fischer_cst.empty()) c0_fischer_adjustmoved();
}

std::string ChessManager::c0_ReplUrl(const std::string& str) const {
    // Every address becomes a link element. It runs to the next space, or to a "}" that closes
    // the comment it stands in, so that the comment still ends where it was written to end.
    std::string out;
    std::string::size_type at = 0;
    auto plain = str.find("http://");
    auto secure = str.find("https://");
    while (at < str.size()) {
        // Each scheme is searched again only once the walk has passed its last find.
        if (plain != std::string::npos && plain < at) plain = str.find("http://", at);
        if (secure != std::string::npos && secure < at) secure = str.find("https://", at);
        const auto start = std::min(plain, secure);
        if (start == std::string::npos) break;
        auto end = str.find_first_of(" }", start);
        if (end == std::string::npos) end = str.size();
        out.append(str, at, start - at);
        out += "<a href='" + str.substr(start, end - start) + "' target='blank' >link\xC2\xBB</a>";
        at = end;
    }
    if (at < str.size()) out.append(str, at, std::string::npos);
    out = c0_ReplaceAll(out, "HTTP://", "http://");
    return c0_ReplaceAll(out, "HTTPS://", "https://");
}

}  // namespace chessroom::rules
