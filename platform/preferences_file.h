// The file side of the preference store: where a save may go, reading the file without
// blocking, replacing it atomically, and keeping a damaged file aside.
//
// Only a regular file or a missing path is ever written. A symlink is followed (a chain of
// them too) and its final target is the file that is read and replaced, in the target's own
// folder, so the link stays a link. Anything else (a FIFO, a device node, a folder, a socket,
// a symlink loop) is refused: it is never opened for writing and never renamed over.
#pragma once

#include <string>

namespace chessroom::platform::preferences_file {

struct Target {
    enum class Kind { Missing, Regular, Refused };
    Kind kind = Kind::Missing;
    std::string path;     // the final target after following symlinks (Missing, Regular)
    std::string refusal;  // Refused: what stands there, e.g. "is a FIFO (named pipe)"
};

// Follows `path` through symlinks to what a save would write.
Target resolve(const std::string& path);

struct ReadResult {
    enum class Status { Missing, Read, Refused, Failed };
    Status status = Status::Missing;
    std::string text;  // Read: the whole file
    std::string why;   // Refused, Failed: the reason, in words
};

// Largest preferences file read; the game's store is a few kilobytes.
constexpr long kMaxFileBytes = 4L * 1024 * 1024;

// Reads the file at the resolved target, never blocking on a FIFO or device that appears there.
ReadResult read(const Target& target);

struct WriteResult {
    bool ok = false;
    int error = 0;    // errno of the failing step: the kind of failure
    std::string why;  // the failing step and its reason, in words
};

// Writes `data` to a new file in the target's folder and renames it over the target in one
// step (with fsync of the file and the folder), keeping an existing file's permissions. A
// missing target's folders are made when `makeFolders` is set. A read-only existing file, or
// a folder without its owner's write permission, is not written to (EACCES), even by root.
WriteResult replace(const Target& target, const std::string& data, bool makeFolders);

// Damaged files kept aside next to the target: "<name>.bad-1", "<name>.bad-2", ... (higher is
// newer, whatever the number's length); only the newest kKeptDamagedFiles stay.
constexpr int kKeptDamagedFiles = 5;

// Moves the target aside under the next free damaged-file name; that name, or "" with `why`
// set when it cannot be moved.
std::string keepAside(const Target& target, std::string& why);

}  // namespace chessroom::platform::preferences_file
