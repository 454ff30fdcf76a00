#include "online/score_exchange.h"

#include <charconv>

namespace chessroom::online {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the UTF-8 sequence that starts at `s[i]`, or 0 when it is not a valid one
// (overlong forms, surrogates and values above U+10FFFF count as invalid).
std::size_t sequenceLength(std::string_view s, std::size_t i, char32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

// The bidirectional controls: marks, embeddings, overrides and isolates (and the deprecated
// format characters beside them). One of them in a name would turn the text after it around,
// in the list and in whatever else shows the name.
bool bidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x206F);
}

// Characters a name never carries: the list separator, C0 and C1 controls, DEL, the Unicode
// line and paragraph separators, and the bidirectional controls.
bool refused(char32_t c) {
    return c == ',' || c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 ||
           c == 0x2029 || bidiControl(c);
}

std::string_view trimmed(std::string_view s, std::string_view blanks) {
    const std::size_t start = s.find_first_not_of(blanks);
    if (start == std::string_view::npos) return {};
    const std::size_t end = s.find_last_not_of(blanks);
    return s.substr(start, end - start + 1);
}

}  // namespace

std::string cleanPlayerName(std::string_view raw) {
    // Each kept character, as its bytes, so that trimming and the length cut work on whole
    // characters.
    std::vector<std::string_view> kept;
    for (std::size_t i = 0; i < raw.size();) {
        char32_t c = 0;
        const std::size_t length = sequenceLength(raw, i, c);
        if (length == 0) {
            kept.push_back(kReplacement);
            ++i;
            continue;
        }
        if (!refused(c)) kept.push_back(raw.substr(i, length));
        i += length;
    }
    std::size_t first = 0, last = kept.size();
    while (first < last && kept[first] == " ") ++first;
    if (last - first > kMaxNameCharacters) last = first + kMaxNameCharacters;
    while (last > first && kept[last - 1] == " ") --last;
    std::string out;
    for (std::size_t k = first; k < last; ++k) out += kept[k];
    return out;
}

bool parseWholeNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '+') return false;  // from_chars takes no '+' either; be explicit
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

std::string formatScoreLine(const ScoreRow& row) {
    return row.id + "," + row.name + "," + std::to_string(row.score);
}

std::string parseScoreList(std::string_view body, std::vector<ScoreRow>& rows) {
    rows.clear();
    if (body.size() > kMaxListReplyBytes)
        return "the score list is too long (" + std::to_string(body.size()) + " bytes)";
    const std::string_view text = trimmed(body, " \t\r\n\f\v");
    // A service with no scores yet answers an empty list.
    if (text.empty()) return "";
    std::vector<ScoreRow> read;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const int number = static_cast<int>(read.size()) + 1;
        if (number > kListRows) return "the score list has more than 10 lines";
        const std::size_t first = line.find(',');
        const std::size_t last = line.rfind(',');
        if (first == std::string_view::npos || first == last)
            return "line " + std::to_string(number) + " of the score list has fewer than 3 fields";
        ScoreRow row;
        row.id = std::string(line.substr(0, first));
        row.name = std::string(line.substr(first + 1, last - first - 1));
        if (!parseWholeNumber(line.substr(last + 1), row.score))
            return "line " + std::to_string(number) + " of the score list has no whole score";
        read.push_back(std::move(row));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    rows = std::move(read);
    return "";
}

}  // namespace chessroom::online
