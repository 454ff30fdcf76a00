// Command lines for the command-line tools, each bounded in length: a line longer than the
// limit is read to its end and dropped, so one endless line cannot take the tool's memory.
#pragma once

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>

namespace chessroom::tools {

inline constexpr std::size_t kMaxLineBytes = 1024 * 1024;

enum class LineStatus { Line, TooLong, End };

// Reads the next line into `line`, without its '\n' (and a '\r' before it). TooLong leaves
// `line` empty; End comes once the input has no more characters.
inline LineStatus readLine(std::istream& in, std::string& line, std::size_t limit = kMaxLineBytes) {
    line.clear();
    std::streambuf* source = in.rdbuf();
    bool any = false, tooLong = false;
    for (;;) {
        const int c = source ? source->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            if (!any) return LineStatus::End;
            break;
        }
        any = true;
        if (c == '\n') break;
        if (tooLong) continue;
        if (line.size() >= limit) {
            tooLong = true;
            std::string().swap(line);  // gives the memory back while the rest is skipped
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    if (tooLong) return LineStatus::TooLong;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineStatus::Line;
}

}  // namespace chessroom::tools
