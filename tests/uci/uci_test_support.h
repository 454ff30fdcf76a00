// A UCI session whose output the test reads while the worker may still write.
#pragma once

#include <chrono>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "tools/uci/uci_session.h"

namespace chessroom::tools {

class RecordedSession {
  public:
    RecordedSession()
        : session([this](const std::string& text) {
              const std::lock_guard<std::mutex> lock(mutex);
              output += text;
          }) {}

    // Runs the lines (one command each) and waits for any search they started to answer.
    std::string runAndWait(const std::string& lines) {
        runLines(lines);
        session.waitIdle();
        return take();
    }
    void runLines(const std::string& lines) {
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) session.run(line);
    }
    // The output so far, cleared.
    std::string take() {
        const std::lock_guard<std::mutex> lock(mutex);
        std::string text;
        text.swap(output);
        return text;
    }
    std::string peek() {
        const std::lock_guard<std::mutex> lock(mutex);
        return output;
    }
    // Waits (up to `limit`) until the output holds `text`.
    bool waitFor(const std::string& text, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (peek().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::mutex mutex;
    std::string output;
    UciSession session;
};

inline int countOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The move of the last "bestmove" line, "" when there is none.
inline std::string bestMoveOf(const std::string& text) {
    const std::size_t at = text.rfind("bestmove ");
    if (at == std::string::npos) return "";
    const std::size_t from = at + 9;
    const std::size_t end = text.find_first_of(" \n", from);
    return text.substr(from, end - from);
}

}  // namespace chessroom::tools
