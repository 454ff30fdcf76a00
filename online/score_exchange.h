// The text exchanged with the score service, shared by the game's client and the service:
// player names as they may be sent and stored, and the list reply ("id,name,score" lines,
// best first).
//
// Both ends clean a name the same way, so what the service stores and lists is exactly what
// a client sent after cleaning. The list reader is strict: one malformed line makes the whole
// reply a failure, so the screen shows an error rather than a half-read list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace chessroom::online {

// A cleaned name has at most this many characters (UTF-8 code points).
inline constexpr std::size_t kMaxNameCharacters = 24;
// A list reply longer than this is refused unread.
inline constexpr std::size_t kMaxListReplyBytes = 64 * 1024;
// The list holds at most this many rows.
inline constexpr int kListRows = 10;

// The name without commas, line breaks or other control characters (the bidirectional
// overrides, embeddings, isolates and marks among them), invalid UTF-8
// sequences replaced by U+FFFD, blanks at both ends trimmed, cut to kMaxNameCharacters
// characters (never inside a character). May be "" when nothing printable was left.
std::string cleanPlayerName(std::string_view raw);

// True when `text` is a decimal whole number that fits an int (an optional '-' and digits).
bool parseWholeNumber(std::string_view text, int& out);

struct ScoreRow {
    std::string id;
    std::string name;
    int score = 0;
    friend bool operator==(const ScoreRow&, const ScoreRow&) = default;
};

// One reply line: id, name and score separated by commas.
std::string formatScoreLine(const ScoreRow& row);

// Reads a list reply. The body, trimmed of white space at both ends, must hold 1 to
// kListRows lines separated by "\n" (a "\r" before it is dropped); each line is
// id,name,score where the name is everything between the first and the last comma and the
// score is a whole number. Fills `rows` and answers "" on success, else says what was wrong
// (`rows` is then left empty).
std::string parseScoreList(std::string_view body, std::vector<ScoreRow>& rows);

}  // namespace chessroom::online
