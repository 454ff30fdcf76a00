/*
 * Keeps failures in one process-wide list, created on first use, in order of arrival and with
 * repeats. Clearing also empties the list callers hold by reference.
 */
#include "platform/check.h"

#include "core/log.h"

namespace chessroom::platform {
namespace {

std::vector<std::string>& failures() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

void failCheck(const std::string& message) {
    logLine("check failed: " + message);
    failures().push_back(message);
}

const std::vector<std::string>& checkFailures() {
    return failures();
}

void clearCheckFailures() {
    failures().clear();
}

}  // namespace chessroom::platform
