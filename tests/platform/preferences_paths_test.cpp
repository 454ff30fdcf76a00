// What the preference store does with whatever stands at its path. Every case is made inside
// the test's own temporary folder, never at a system path. After a load, a change and a few
// seconds of frames, nothing in that folder but the preferences file itself may have changed,
// and the log holds at most one line per cause.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "core/log.h"
#include "platform/preferences.h"

namespace chessroom::platform {
namespace {

namespace fs = std::filesystem;

void makeWritable(const std::string& folder) {
    ::chmod(folder.c_str(), 0700);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            makeWritable(it->path());
        }
    }
}

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "chessroom-paths-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        path_ = made ? made : "";
    }
    ~TempDir() {
        // Folders made read-only by a case must be writable again to be removed.
        makeWritable(path_);
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything in the folder, by relative path: kind, permissions, and contents or link text.
// Walked with lstat, so no link is ever followed.
void snapshotInto(const std::string& root, const std::string& relative,
                  std::map<std::string, std::string>& entries) {
    std::error_code ec;
    for (fs::directory_iterator it(root + "/" + relative, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name =
            (relative.empty() ? "" : relative + "/") + it->path().filename().string();
        const std::string full = root + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0) continue;
        std::string what = std::to_string(st.st_mode);
        if (S_ISREG(st.st_mode)) what += " " + readFile(full);
        if (S_ISLNK(st.st_mode)) what += " -> " + fs::read_symlink(full, ec).string();
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            what += " dev " + std::to_string(st.st_rdev);
        entries[name] = what;
        if (S_ISDIR(st.st_mode)) snapshotInto(root, name, entries);
    }
}

std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> entries;
    snapshotInto(root, "", entries);
    return entries;
}

enum class Outcome { Saved, Refused, Failed };

struct PathCase {
    const char* name;
    // Builds the case in `dir`; returns the path handed to the store. `file` is set to the
    // file the store may change (relative to `dir`), "" when nothing may change.
    std::function<std::string(const std::string& dir, std::string& file)> make;
    Outcome outcome;
    bool needsRoot = false;
    // A damaged file moved aside: the name it must be kept under (relative to `dir`), and the
    // older copies that must be gone.
    const char* keptAs = nullptr;
    std::vector<std::string> removed = {};
};

const bool kRoot = ::geteuid() == 0;

constexpr const char* oldStore = "{\"totalDraws\": 1}\n";

std::vector<PathCase> pathCases() {
    return {
        {"missing path",
         [](const std::string& d, std::string& f) { return d + "/" + (f = "prefs.json"); },
         Outcome::Saved},
        {"regular file",
         [](const std::string& d, std::string& f) {
             writeFile(d + "/" + (f = "prefs.json"), oldStore);
             return d + "/prefs.json";
         },
         Outcome::Saved},
        {"FIFO",
         [](const std::string& d, std::string& f) {
             f = "";
             ::mkfifo((d + "/prefs.json").c_str(), 0600);
             return d + "/prefs.json";
         },
         Outcome::Refused},
        {"device node",
         [](const std::string& d, std::string& f) {
             f = "";
             // The numbers of the null device, made here: writing to it would lose nothing.
             ::mknod((d + "/prefs.json").c_str(), S_IFCHR | 0666, ::makedev(1, 3));
             return d + "/prefs.json";
         },
         Outcome::Refused, true},
        {"folder",
         [](const std::string& d, std::string& f) {
             f = "";
             fs::create_directory(d + "/prefs.json");
             return d + "/prefs.json";
         },
         Outcome::Refused},
        {"symlink to a file in another folder",
         [](const std::string& d, std::string& f) {
             fs::create_directory(d + "/real");
             writeFile(d + "/" + (f = "real/store.json"), oldStore);
             fs::create_symlink("real/store.json", d + "/link.json");
             return d + "/link.json";
         },
         Outcome::Saved},
        {"chain of symlinks",
         [](const std::string& d, std::string& f) {
             writeFile(d + "/" + (f = "store.json"), oldStore);
             fs::create_symlink("store.json", d + "/b.json");
             fs::create_symlink(d + "/b.json", d + "/a.json");
             return d + "/a.json";
         },
         Outcome::Saved},
        {"dangling symlink",
         [](const std::string& d, std::string& f) {
             f = "store.json";
             fs::create_symlink("store.json", d + "/link.json");
             return d + "/link.json";
         },
         Outcome::Saved},
        {"symlink to a FIFO",
         [](const std::string& d, std::string& f) {
             f = "";
             ::mkfifo((d + "/fifo").c_str(), 0600);
             fs::create_symlink("fifo", d + "/link.json");
             return d + "/link.json";
         },
         Outcome::Refused},
        {"symlink loop",
         [](const std::string& d, std::string& f) {
             f = "";
             fs::create_symlink("b.json", d + "/a.json");
             fs::create_symlink("a.json", d + "/b.json");
             return d + "/a.json";
         },
         Outcome::Refused},
        {"read-only file",
         [](const std::string& d, std::string& f) {
             f = "";
             writeFile(d + "/prefs.json", oldStore);
             fs::permissions(d + "/prefs.json", fs::perms::owner_read | fs::perms::group_read);
             return d + "/prefs.json";
         },
         Outcome::Failed},
        {"read-only folder",
         [](const std::string& d, std::string& f) {
             fs::create_directory(d + "/locked");
             writeFile(d + "/locked/prefs.json", oldStore);
             fs::permissions(d + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
             // Refused to root too, whom the kernel would let write there.
             f = "";
             return d + "/locked/prefs.json";
         },
         Outcome::Failed},
        {"damaged file beside copies up to a nine-digit number",
         [](const std::string& d, std::string& f) {
             writeFile(d + "/" + (f = "prefs.json"), "{\"totalDraws\": ");
             for (const char* n : {"3", "7", "20", "100", "999999999"})
                 writeFile(d + "/prefs.json.bad-" + n, std::string("old ") + n);
             return d + "/prefs.json";
         },
         Outcome::Saved,
         false,
         "prefs.json.bad-1000000000",
         {"prefs.json.bad-3"}},
    };
}

TEST(PreferencesPaths, OnlyThePreferencesFileChangesAndEachCauseIsLoggedOnce) {
    for (const PathCase& c : pathCases()) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !kRoot) {
            std::cout << "[ SKIPPED  ] " << c.name << ": making a device node needs root\n";
            continue;
        }
        TempDir dir;
        std::string file;
        const std::string path = c.make(dir.path(), file);
        auto before = snapshot(dir.path());

        LogCapture log;
        double now = 0;
        {
            Preferences p(path);  // must not block on a FIFO or device
            p.setClock([&now] { return now; });
            p.setInt("totalGamesPlayedVsCPU", 7);
            for (int frame = 0; frame < 5 * 60; ++frame, now += 1.0 / 60) p.saveIfDirty();
            EXPECT_EQ(p.savingRefused(), c.outcome == Outcome::Refused);
            EXPECT_EQ(p.dirty(), c.outcome != Outcome::Saved);
            EXPECT_EQ(p.getInt("totalGamesPlayedVsCPU"), 7);  // kept in memory either way
        }
        EXPECT_LE(log.lines().size(), 1u);
        if (c.outcome != Outcome::Saved) {
            EXPECT_EQ(log.lines().size(), 1u);
        }
        for (const auto& line : log.lines()) std::cout << "    log: " << line << "\n";

        auto after = snapshot(dir.path());
        if (c.keptAs) {
            ASSERT_TRUE(after.count(c.keptAs)) << c.keptAs;
            EXPECT_EQ(after[c.keptAs], before[file]);  // the damaged text, as it was
            after.erase(c.keptAs);
        }
        for (const std::string& gone : c.removed) {
            EXPECT_TRUE(before.count(gone) && !after.count(gone)) << gone;
            before.erase(gone);
        }
        if (!file.empty()) {
            ASSERT_TRUE(after.count(file)) << file;
            EXPECT_NE(after[file].find("\"totalGamesPlayedVsCPU\": 7"), std::string::npos);
            before.erase(file);
            after.erase(file);
        }
        EXPECT_EQ(before, after);
    }
}

TEST(PreferencesPaths, ReplacingAFileKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeFile(path, "{}");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    Preferences p(path);
    p.setInt("a", 1);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// Exit codes of the full-disk child, one per check.
enum FullDiskResult {
    kFullDiskOk = 0,
    kNoTmpfs = 10,
    kFirstSaveFailed,
    kFullSaveSucceeded,
    kOldFileChanged,
    kTooManyLogLines,
    kLaterSaveFailed,
    kLaterSaveLost,
};

// In a private mount namespace, so the small file system can never outlive the test.
int runOnFullDisk(const std::string& folder) {
    if (::unshare(CLONE_NEWNS) != 0) return kNoTmpfs;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNoTmpfs;
    if (::mount("chessroom-full", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return kNoTmpfs;
    const std::string path = folder + "/prefs.json";
    double now = 0;
    Preferences p(path);
    p.setClock([&now] { return now; });
    p.setInt("totalDraws", 1);
    if (!p.save()) return kFirstSaveFailed;
    const std::string saved = readFile(path);
    // Fill the disk, then ask for a store larger than what is left.
    {
        std::ofstream filler(folder + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler; ++i) filler << block;
    }
    int logLines = 0;
    {
        LogCapture log;
        p.setString("playerNames0", std::string(8192, 'n'));
        for (int frame = 0; frame < 7 * 60; ++frame, now += 1.0 / 60) p.saveIfDirty();
        logLines = static_cast<int>(log.lines().size());
        if (!p.dirty()) return kFullSaveSucceeded;
        if (readFile(path) != saved) return kOldFileChanged;
        if (logLines != 1) return kTooManyLogLines;
        // Space returns: the next attempt saves the state kept in memory.
        fs::remove(folder + "/filler");
        for (int frame = 0; frame < 61 * 60 && p.dirty(); ++frame, now += 1.0 / 60) {
            p.saveIfDirty();
        }
    }
    if (p.dirty()) return kLaterSaveFailed;
    if (Preferences(path).getString("playerNames0").size() != 8192) return kLaterSaveLost;
    return kFullDiskOk;
}

TEST(PreferencesPaths, FullDiskKeepsTheOldFileLogsOnceAndSavesWhenSpaceReturns) {
    TempDir dir;
    const std::string folder = dir.file("small");
    fs::create_directory(folder);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        chessroom::setLogSink([](std::string_view) {});
        ::_exit(runOnFullDisk(folder));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoTmpfs) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root or a mount namespace); "
                        "the full-disk case is not run";
    }
    EXPECT_EQ(WEXITSTATUS(status), kFullDiskOk)
        << "see FullDiskResult for the meaning of the exit code";
}

}  // namespace
}  // namespace chessroom::platform
