// The diagnostic log shared by every component: one plain text line per call, no levels.
//
// Lines go to stderr unless a sink is installed. Tests install a LogCapture to read what
// a component logged; the platform layer may install its own sink at start-up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chessroom {

using LogSink = std::function<void(std::string_view line)>;

// The line with its control characters written as escapes, so a text from outside cannot
// move a terminal's cursor or forge a line: "\x1b" for ESC, "\n" for a line end, "\x7f",
// "\xc2\x9b" for a C1 control in UTF-8, and "\\" for a backslash. Tabs and other
// text stay as they are.
std::string escapedForLog(std::string_view line);

// Writes one line; on stderr its control characters are escaped (escapedForLog). The line
// should not end with a newline; the sink adds what it needs.
void logLine(std::string_view line);

// Installs a sink and returns the previous one. An empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Collects every line logged while it lives, then restores the previous sink.
// Not thread-safe, like the rest of the log: everything logs from the main thread.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace chessroom
