// The text exchanged with the score service: names as they may be sent, and the list reply.
#include <gtest/gtest.h>

#include "online/score_exchange.h"

namespace chessroom::online {
namespace {

// The order of steps shows in the results. Characters are removed first, then the name is cut to
// 24, then its ends are trimmed: " ,\n " becomes two spaces and then nothing, and a cut that ends
// in a space leaves 23 characters. Invalid UTF-8 becomes one U+FFFD per bad byte in these cases,
// while quotes and semicolons are ordinary characters.
TEST(ScoreExchange, CleansNamesOfSeparatorsControlsAndLength) {
    const struct {
        // The name with a zero byte passes its length, 8, as the constructor would otherwise stop
        // at the zero. One literal below is split before "a" because a hex escape would take that
        // letter as another digit.
        std::string raw, cleaned;
    } cases[] = {
        {"Will", "Will"},
        {"  Anna Lee  ", "Anna Lee"},
        {"a,b,,c", "abc"},
        {"line\nbreak\r\ttab", "linebreaktab"},
        {std::string("nul\0byte", 8), "nulbyte"},
        {"del\x7F c1\xC2\x85 sep\xE2\x80\xA8", "del c1 sep"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
        {std::string(30, 'x') + "\xE2\x99\x9E", std::string(24, 'x')},
        {"\xE2\x99\x9E\xE2\x99\x9E J\xC3\xBCrgen", "\xE2\x99\x9E\xE2\x99\x9E J\xC3\xBCrgen"},
        {"bad\xFF\xC3 end", "bad\xEF\xBF\xBD\xEF\xBF\xBD end"},
        {"\xC0\xAF overlong", "\xEF\xBF\xBD\xEF\xBF\xBD overlong"},
        {"O'Brien \"x\"; DROP TABLE", "O'Brien \"x\"; DROP TABLE"},
        {" ,\n ", ""},
        {"twenty-three characters +  after", "twenty-three characters"},
        // Bidirectional controls: the override U+202E, embedding U+202B, isolates U+2066 and
        // U+2069, marks U+200F and U+061C.
        {"evil\xE2\x80\xAEgnp.exe", "evilgnp.exe"},
        {"\xE2\x80\xAB\xE2\x81\xA6"
         "a\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C b",
         "a b"},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D Ann", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D Ann"},
    };
    for (const auto& c : cases) EXPECT_EQ(cleanPlayerName(c.raw), c.cleaned) << c.raw;
}

// A line is split at its first and last comma, so "1,Ann, the Great,,5" has the name "Ann, the
// Great," and the score 5. Blank space around the list is ignored, but an empty line inside it is
// an error.
TEST(ScoreExchange, ReadsUpToTenWellFormedLinesAndRefusesTheRest) {
    std::string ten, eleven;
    for (int i = 0; i < 10; ++i)
        ten += std::to_string(i) + ",N" + std::to_string(i) + "," + std::to_string(90 - i) + "\n";
    eleven = ten + "10,N10,1\n";
    const struct {
        std::string body;
        std::size_t rows;
        std::string firstName;
        // Tells an empty list, which is read without error, from a refused one; both give 0 rows.
        bool read = true;
    } cases[] = {
        {ten, 10, "N0"},
        {"  \n7,Solo,3\n\n  ", 1, "Solo"},
        {"1,Ann,5\r\n2,Bob,4\r\n", 2, "Ann"},
        {"1,Ann, the Great,,5", 1, "Ann, the Great,"},
        {"1,,5", 1, ""},
        {"1,Neg,-3", 1, "Neg"},
        {eleven, 0, "", false},
        {"", 0, ""},
        {" \r\n\t ", 0, ""},
        {"1,Ann,5\n\n2,Bob,4", 0, "", false},
        {"1,Ann", 0, "", false},
        {"1,Ann,5.5", 0, "", false},
        {"1,Ann,five", 0, "", false},
        {"1,Ann,+5", 0, "", false},
        {"1,Ann,99999999999", 0, "", false},
        {"<html><body>Bad gateway</body></html>", 0, "", false},
        {std::string(kMaxListReplyBytes + 1, 'x'), 0, "", false},
    };
    for (const auto& c : cases) {
        std::vector<ScoreRow> rows;
        const std::string error = parseScoreList(c.body, rows);
        // A refused reply must leave no rows, even when its first line was good, as in "1,Ann,5"
        // followed by an empty line. The body is shortened to keep the message for the oversized
        // reply readable.
        EXPECT_EQ(rows.size(), c.rows) << c.body.substr(0, 60) << " -> " << error;
        EXPECT_EQ(error.empty(), c.read) << c.body.substr(0, 60);
        if (!rows.empty()) {
            EXPECT_EQ(rows[0].name, c.firstName);
        }
    }
}

}  // namespace
}  // namespace chessroom::online
