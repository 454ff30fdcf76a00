/*
 * Hands each line unchanged to one process-wide sink, or prints it escaped on stderr while that
 * sink is empty. A capture swaps itself in and puts back the sink it found, so nested captures
 * must end in reverse order.
 */
#include "core/log.h"

#include <cstdio>
#include <utility>

namespace chessroom {
namespace {

// Built on first use, so logging works even during static initialisation.
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void logLine(std::string_view line) {
    const LogSink& sink = currentSink();
    if (sink) {
        sink(line);
        return;
    }
    const std::string safe = escapedForLog(line);
    std::fprintf(stderr, "%s\n", safe.c_str());
}

std::string escapedForLog(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    static constexpr char kHex[] = "0123456789abcdef";
    const auto hex = [&out](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        const auto c = static_cast<unsigned char>(ch);
        const auto next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            hex(c);
            hex(next);
            ++i;
        } else if (c == '\\') {
            // Doubled so that a backslash in the text can't pass for an escape.
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
            hex(c);
        } else {
            out += ch;
        }
    }
    return out;
}

LogSink setLogSink(LogSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

LogCapture::LogCapture() {
    // The view may not outlive the call, so the text is copied.
    previous_ = setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const std::string& l : lines_) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace chessroom
