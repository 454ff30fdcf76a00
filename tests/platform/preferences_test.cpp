/*
 * Tests the preferences store: typed reads with defaults, saving and loading JSON, damaged files,
 * a save that fails, the default path, and a writer killed at random moments. The tests that save
 * open a second store or parse the file again, so that what they check came from disk and not from
 * memory. Where log lines are counted, a LogCapture is created just before the action in question,
 * so earlier lines stay out of the count.
 */
#include "platform/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/log.h"

namespace chessroom::platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "chessroom-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer. It returns null on failure, which leaves path_ empty.
        char* made = mkdtemp(tmpl.data());
        path_ = made ? made : "";
    }
    ~TempDir() {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }

  private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the caller opens it.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Preferences, TypedValuesWithDefaultsAndDeleteAll) {
    Preferences p;
    EXPECT_EQ(p.getInt("totalGamesPlayed", 3), 3);
    p.setInt("totalGamesPlayed", 12);
    p.setFloat("musicVol", 0.75f);
    p.setString("playerNames0", "Alice");
    EXPECT_TRUE(p.hasKey("musicVol"));
    EXPECT_EQ(p.getInt("totalGamesPlayed"), 12);
    EXPECT_FLOAT_EQ(p.getFloat("musicVol"), 0.75f);
    EXPECT_EQ(p.getString("playerNames0"), "Alice");
    // Another type reads as the default.
    EXPECT_EQ(p.getInt("musicVol", -1), -1);
    // Even an int is not converted when read as a float: the stored 12 is ignored and the default
    // 9.5 comes back.
    EXPECT_FLOAT_EQ(p.getFloat("totalGamesPlayed", 9.5f), 9.5f);
    EXPECT_EQ(p.getString("totalGamesPlayed", "none"), "none");
    p.deleteAll();
    EXPECT_FALSE(p.hasKey("musicVol"));
    EXPECT_EQ(p.size(), 0u);
}

TEST(Preferences, SaveAndLoadRoundTripKeepsTypes) {
    TempDir dir;
    std::string path = dir.file("sub/prefs.json");  // the folder is made on save
    {
        Preferences p(path);
        p.setInt("soundEnabled", 1);
        p.setFloat("sensitivityValue", 1.0f);  // a whole float stays a float
        p.setFloat("musicVol", 0.1f);
        p.setString("sgSavedFEN", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        // The name mixes a two-byte UTF-8 letter, quotes and a newline, so it survives only if
        // escaping and unescaping match.
        p.setString("name", "J\xC3\xBCrgen \"Q\"\n");
        ASSERT_TRUE(p.save());
        EXPECT_FALSE(p.dirty());
    }
    Preferences q(path);
    EXPECT_EQ(q.getInt("soundEnabled"), 1);
    // The value 1.0 must still be a float after loading. Had it come back as an int, this read
    // would give 7 and the next one would give 1.
    EXPECT_FLOAT_EQ(q.getFloat("sensitivityValue", 7), 1.0f);
    EXPECT_EQ(q.getInt("sensitivityValue", 7), 7);
    EXPECT_FLOAT_EQ(q.getFloat("musicVol"), 0.1f);
    EXPECT_EQ(q.getString("sgSavedFEN").substr(0, 8), "rnbqkbnr");
    EXPECT_EQ(q.getString("name"), "J\xC3\xBCrgen \"Q\"\n");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(Preferences, BadFilesGiveAnEmptyStoreAndOneLogLine) {
    TempDir dir;
    // An empty file, a cut-off object, binary bytes, an array in place of an object, and a
    // complete object with a brace too many. The last must be refused as a whole, not read as a =
    // 1.
    const std::string cases[] = {"", "{\"a\": 1, \"b\": ", "\x01\x02garbage\xff", "[1, 2, 3]",
                                 "{\"a\": 1}}"};
    for (const std::string& text : cases) {
        std::string path = dir.file("prefs.json");
        writeFile(path, text);
        LogCapture log;
        Preferences p(path);
        EXPECT_EQ(p.size(), 0u) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
        // The unreadable file is kept aside, not lost.
        EXPECT_TRUE(fs::exists(path + ".bad"));
        // Removed so that the next case cannot pass its check on a leftover copy.
        fs::remove(path + ".bad");
        // And the store works normally from there.
        p.setInt("x", 1);
        EXPECT_TRUE(p.save());
        // Reopening from the path shows that the save put a readable file where the damaged one
        // had been.
        EXPECT_EQ(Preferences(path).getInt("x"), 1);
    }
    // A folder where the file should be is reported and left alone.
    fs::create_directories(dir.file("folder.json"));
    {
        LogCapture folderLog;
        Preferences p(dir.file("folder.json"));
        EXPECT_EQ(folderLog.lines().size(), 1u);
        EXPECT_TRUE(fs::is_directory(dir.file("folder.json")));
    }
    // A missing file is a first start: no log line.
    LogCapture log;
    Preferences missing(dir.file("none.json"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(Preferences, ValuesOfForeignTypesReadAsDefaults) {
    TempDir dir;
    std::string path = dir.file("prefs.json");
    writeFile(path, R"({"big": 99999999999, "list": [1], "flag": true, "n": null, "ok": 4})");
    Preferences p(path);
    // 99999999999 does not fit a 32-bit int and reads as the default instead of being cut down.
    // The entry ok shows that such neighbours do not spoil the rest of the file.
    EXPECT_EQ(p.getInt("big", -1), -1);
    EXPECT_EQ(p.getInt("list", -1), -1);
    EXPECT_EQ(p.getInt("flag", -1), -1);
    EXPECT_EQ(p.getInt("ok"), 4);
}

TEST(Preferences, UnwritableFolderFailsWithoutLosingTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    TempDir dir;
    std::string folder = dir.file("locked");
    fs::create_directories(folder);
    std::string path = folder + "/prefs.json";
    {
        Preferences p(path);
        p.setInt("a", 1);
        // This save happens while the folder is still writable and provides the old file that must
        // survive.
        ASSERT_TRUE(p.save());
    }
    // Without write permission no file can be created, renamed or removed in the folder, but
    // existing ones can still be opened.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    Preferences p(path);
    p.setInt("a", 2);
    LogCapture log;
    EXPECT_FALSE(p.save());
    // The store stays dirty after a failed save, so the change still counts as unsaved.
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(log.lines().size(), 1u);
    // Permissions are given back before the folder is cleaned up, since TempDir could not delete
    // its contents otherwise.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Preferences(path).getInt("a"), 1);
}

TEST(Preferences, DefaultPathFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because setenv may invalidate the pointers that getenv returned.
    // Further down those pointers are only tested for null.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/tester", 1);
    setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(Preferences::defaultPath(), "/data/x/chessroom/prefs.json");
    setenv("XDG_DATA_HOME", "", 1);  // set but empty counts as unset
    EXPECT_EQ(Preferences::defaultPath(), "/home/tester/.local/share/chessroom/prefs.json");
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored
    EXPECT_EQ(Preferences::defaultPath(), "/home/tester/.local/share/chessroom/prefs.json");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Preferences::defaultPath(), "/home/tester/.local/share/chessroom/prefs.json");
    // A variable that was unset before is unset again, not set to empty, so later tests in this
    // process see the original environment.
    oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

// Generation g of the store: a counter and a text derived from it, so a file that mixes two
// generations is detectable.
void fillGeneration(Preferences& p, int g) {
    // Generation 27, for example, stores 27, then 227 times 'b' followed by "27", and 13.5.
    // Neighbouring generations thus differ in all three values.
    p.setInt("generation", g);
    p.setString("payload",
                std::string(200 + g % 50, static_cast<char>('a' + g % 26)) + std::to_string(g));
    p.setFloat("half", static_cast<float>(g) / 2.0f);
}

bool holdsGeneration(const Preferences& p, int g) {
    // The expected values come from a store in memory filled by the same function, so writer and
    // checker cannot drift apart.
    Preferences expected;
    fillGeneration(expected, g);
    return p.getString("payload") == expected.getString("payload") &&
           p.getFloat("half", -1) == expected.getFloat("half");
}

TEST(PreferencesCrash, KilledWriterLeavesOldOrNewFile) {
    TempDir dir;
    std::string path = dir.file("prefs.json");
    {
        Preferences p(path);
        fillGeneration(p, 0);
        // Generation 0 is saved first, so even a child killed before its first save leaves a file
        // to read.
        ASSERT_TRUE(p.save());
    }
    // The fixed seed repeats the same delays in each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int lastSeen = 0;
    const int kills = 300;
    for (int round = 0; round < kills; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block: it saves until it is killed, so it cannot run on into
        // the parent's checks or later tests.
        if (child == 0) {
            // The writer: continue from what is on disk, one generation per save, forever.
            Preferences p(path);
            // Counting on from the file makes generations grow across rounds, which is what the
            // check against lastSeen relies on.
            int g = p.getInt("generation");
            for (;;) {
                fillGeneration(p, ++g);
                p.save();
            }
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure it is gone before the file is read, and leaves no
        // zombie behind over 300 rounds.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::ifstream in(path, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        Preferences parsed;
        std::string error;
        // The bytes are parsed directly because opening a store on a damaged file would give an
        // empty one, hiding the parse error that this test looks for.
        ASSERT_TRUE(Preferences::parseJson(buf.str(), parsed, error))
            << "round " << round << ": " << error;
        int g = parsed.getInt("generation", -1);
        // An equal generation is fine, as the kill may come before a new save is complete. A
        // missing entry reads as -1 and fails.
        ASSERT_GE(g, lastSeen) << "round " << round << ": an older file came back";
        ASSERT_TRUE(holdsGeneration(parsed, g)) << "round " << round << ": mixed contents";
        lastSeen = g;
    }
    // At least one child must have finished a save, otherwise the rounds would only have read
    // generation 0 again.
    EXPECT_GT(lastSeen, 0);
}

}  // namespace
}  // namespace chessroom::platform
