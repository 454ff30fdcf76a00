// Loud failures that tests can see.
//
// A check failure is a programming or scene-data error that must not pass silently: an unknown
// operation name, a path that a scene contract promises but that does not exist, a binding whose
// argument does not fit. Each one writes one log line and is remembered, so a test can assert
// that a whole scene build or a scripted game ran without any.
#pragma once

#include <string>
#include <vector>

namespace chessroom::platform {

// Logs "check failed: " + message and records the message.
void failCheck(const std::string& message);

// Every failure recorded since the start of the process or the last clearCheckFailures().
const std::vector<std::string>& checkFailures();
void clearCheckFailures();

}  // namespace chessroom::platform
