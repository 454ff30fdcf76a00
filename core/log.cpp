/*
 * Sends each line to one shared sink, or to stderr while that sink is empty.
 */
#include "core/log.h"

#include <cstdio>
#include <utility>

namespace chessroom {
namespace {

// Built on first use, so static initialisers can log.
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
    // The view may lack a terminating null, so the precision bounds the read.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink setLogSink(LogSink sink) { return std::exchange(currentSink(), std::move(sink)); }

LogCapture::LogCapture() {
    previous_ = setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

// Nested captures must end in reverse order, or a dead one's sink is reinstalled.
LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view fragment) const {
    for (const std::string& l : lines_) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace chessroom
