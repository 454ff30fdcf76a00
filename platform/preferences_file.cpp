#include "platform/preferences_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace chessroom::platform::preferences_file {
namespace {

namespace fs = std::filesystem;

// Longest chain of symlinks followed, as the kernel's own limit for path lookup.
constexpr int kMaxSymlinkHops = 40;

std::string errnoText(int error) {
    return std::strerror(error);
}

std::string whatStandsThere(mode_t mode) {
    if (S_ISFIFO(mode)) return "is a FIFO (named pipe), not a regular file";
    if (S_ISCHR(mode)) return "is a character device, not a regular file";
    if (S_ISBLK(mode)) return "is a block device, not a regular file";
    if (S_ISDIR(mode)) return "is a folder, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

std::string folderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void fsyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates the temporary file beside the target without following or truncating anything that
// stands at its name: a stale temporary of our own (a regular file) is removed first, anything
// else is left alone and a unique name is used instead.
int createTemporary(const std::string& target, std::string& tmp) {
    tmp = target + ".tmp";
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), flags, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(tmp.c_str()) == 0) {
        fd = ::open(tmp.c_str(), flags, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    std::string unique = target + ".tmp-XXXXXX";
    fd = ::mkstemp(unique.data());
    if (fd >= 0) tmp = unique;
    return fd;
}

// A damaged copy "<name>.bad-<digits>" beside the target; its number may have any length.
struct DamagedCopy {
    std::string name;    // the file name as it stands
    std::string number;  // its digits without leading zeros ("0" for zero)
};

// Older first: a number with fewer digits is smaller, else the digits decide.
bool olderThan(const DamagedCopy& a, const DamagedCopy& b) {
    if (a.number.size() != b.number.size()) return a.number.size() < b.number.size();
    return a.number < b.number;
}

// The decimal number one more than `digits`.
std::string plusOne(std::string digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// The damaged copies beside `path`, found by listing its folder; oldest first.
std::vector<DamagedCopy> damagedCopies(const std::string& path) {
    const std::string prefix = fs::path(path).filename().string() + ".bad-";
    std::vector<DamagedCopy> copies;
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
        copies.push_back({name, digits.substr(first)});
    }
    std::sort(copies.begin(), copies.end(), olderThan);
    return copies;
}

// "" when the folder may be written into; else why not. A folder without its owner's write
// permission is refused even to root, whom the kernel would let through.
std::string folderRefusal(const std::string& folder, int& error) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
    if ((st.st_mode & S_IWUSR) != 0) return "";
    error = EACCES;
    return "the folder " + folder + " is read-only (make it writable to save again)";
}

}  // namespace

Target resolve(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop <= kMaxSymlinkHops; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ELOOP) {
                return {Target::Kind::Refused, current, "lies in a folder path that loops"};
            }
            // Missing, or a folder on the way that cannot be searched or made: the save's own
            // steps report that.
            return {Target::Kind::Missing, current, ""};
        }
        if (S_ISREG(st.st_mode)) return {Target::Kind::Regular, current, ""};
        if (!S_ISLNK(st.st_mode))
            return {Target::Kind::Refused, current, whatStandsThere(st.st_mode)};
        std::vector<char> link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<size_t>(length) >= link.size()) {
            return {Target::Kind::Refused, current, "is a symlink that cannot be read"};
        }
        const fs::path linkTarget(std::string(link.data(), static_cast<size_t>(length)));
        current = linkTarget.is_absolute()
                      ? linkTarget.string()
                      : (fs::path(current).parent_path() / linkTarget).string();
    }
    return {Target::Kind::Refused, path, "is a symlink loop (or a chain of more than 40 links)"};
}

ReadResult read(const Target& target) {
    if (target.kind == Target::Kind::Missing) return {ReadResult::Status::Missing, "", ""};
    if (target.kind == Target::Kind::Refused) {
        return {ReadResult::Status::Refused, "", target.refusal};
    }
    // Non-blocking, so a FIFO or device put there since the target was resolved is not waited on.
    const int fd = ::open(target.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {ReadResult::Status::Missing, "", ""};
        return {ReadResult::Status::Failed, "", "cannot be opened (" + errnoText(errno) + ")"};
    }
    ReadResult result{ReadResult::Status::Read, "", ""};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = {ReadResult::Status::Refused, "", whatStandsThere(st.st_mode)};
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = {ReadResult::Status::Failed, "",
                          "cannot be read (" + errnoText(errno) + ")"};
                break;
            }
            if (n == 0) break;
            result.text.append(buffer, static_cast<size_t>(n));
            if (static_cast<long>(result.text.size()) > kMaxFileBytes) {
                result = {ReadResult::Status::Failed, "", "is larger than 4 MiB"};
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

WriteResult replace(const Target& target, const std::string& data, bool makeFolders) {
    const std::string folder = folderOf(target.path);
    struct stat old {};
    const bool replacing =
        target.kind == Target::Kind::Regular && ::stat(target.path.c_str(), &old) == 0;
    // A file that nobody may write is left alone, even by root (whom access() lets through).
    if (replacing && ((old.st_mode & 0222) == 0 || ::access(target.path.c_str(), W_OK) != 0)) {
        const int error = (old.st_mode & 0222) == 0 ? EACCES : errno;
        return {false, error,
                error == EACCES ? "the file is read-only (make it writable to save again)"
                                : "the file cannot be written (" + errnoText(error) + ")"};
    }
    int folderError = 0;
    if (const std::string why = folderRefusal(folder, folderError); !why.empty())
        return {false, folderError, why};
    if (makeFolders && target.kind == Target::Kind::Missing) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec)
            return {false, ec.value(),
                    "cannot make the folder " + folder + " (" + ec.message() + ")"};
    }

    std::string tmp;
    const int fd = createTemporary(target.path, tmp);
    if (fd < 0) {
        const int error = errno;
        return {false, error, "cannot create a file in " + folder + " (" + errnoText(error) + ")"};
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (ok && replacing) {
        // The new file keeps the old one's permissions and, where we may, its owner.
        ::fchmod(fd, old.st_mode & 07777);
        if (::geteuid() == 0) (void)::fchown(fd, old.st_uid, old.st_gid);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    std::string step = ok ? "" : "cannot write " + tmp;
    if (ok && ::rename(tmp.c_str(), target.path.c_str()) != 0) {
        ok = false;
        error = errno;
        step = "cannot rename " + tmp + " over it";
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return {false, error, step + " (" + errnoText(error) + ")"};
    }
    fsyncFolder(folder);
    return {true, 0, ""};
}

std::string keepAside(const Target& target, std::string& why) {
    const std::string folder = folderOf(target.path);
    int folderError = 0;
    if (const std::string refusal = folderRefusal(folder, folderError); !refusal.empty()) {
        why = refusal;
        return "";
    }
    const std::vector<DamagedCopy> copies = damagedCopies(target.path);
    std::string number = copies.empty() ? "1" : plusOne(copies.back().number);
    // No-replace rename: a copy kept earlier is never overwritten. A name taken meanwhile (or
    // written with leading zeros) moves the number on, a few times at most.
    std::string aside;
    for (int attempt = 0;; ++attempt, number = plusOne(number)) {
        aside = target.path + ".bad-" + number;
        if (::renameat2(AT_FDCWD, target.path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) ==
            0)
            break;
        if (errno != EEXIST || attempt == 8) {
            why = errnoText(errno);
            return "";
        }
    }
    // The new copy and the newest kKeptDamagedFiles - 1 before it stay; older ones go.
    const std::size_t keepOld = kKeptDamagedFiles - 1;
    for (std::size_t i = 0; i + keepOld < copies.size(); ++i) {
        const std::string old = (fs::path(folder) / copies[i].name).string();
        struct stat st {};
        if (::lstat(old.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(old.c_str());
    }
    return aside;
}

}  // namespace chessroom::platform::preferences_file
