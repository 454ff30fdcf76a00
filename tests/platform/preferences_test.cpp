/*
 * Checks the preference store from typed values in memory to what survives on disk. Most cases
 * with files write or damage one in a temporary folder, load it by constructing a store, and read
 * saved values back through a second store, with the log captured where its lines matter. A
 * simulated clock takes the retry case through its pauses without waiting. The last case kills a
 * saving child process again and again and checks that the file holds one whole generation, never
 * older than the one seen before.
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
#include "platform/preferences_file.h"

namespace chessroom::platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "chessroom-prefs-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        path_ = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }

  private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& text) {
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
    // An int is not widened: 12 read as a float gives the default 9.5, not 12.0.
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
        p.setString("name", "J\xC3\xBCrgen \"Q\"\n");
        ASSERT_TRUE(p.save());
        EXPECT_FALSE(p.dirty());
    }
    Preferences q(path);
    EXPECT_EQ(q.getInt("soundEnabled"), 1);
    EXPECT_FLOAT_EQ(q.getFloat("sensitivityValue", 7), 1.0f);
    // Read as an int it gives the default, so the file has to tell 1.0 from 1.
    EXPECT_EQ(q.getInt("sensitivityValue", 7), 7);
    EXPECT_FLOAT_EQ(q.getFloat("musicVol"), 0.1f);
    EXPECT_EQ(q.getString("sgSavedFEN").substr(0, 8), "rnbqkbnr");
    EXPECT_EQ(q.getString("name"), "J\xC3\xBCrgen \"Q\"\n");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(Preferences, BadFilesGiveAnEmptyStoreAndOneLogLine) {
    TempDir dir;
    const std::string cases[] = {"", "{\"a\": 1, \"b\": ", "\x01\x02garbage\xff", "[1, 2, 3]",
                                 "{\"a\": 1}}"};
    int damaged = 0;
    for (const std::string& text : cases) {
        std::string path = dir.file("prefs.json");
        writeFile(path, text);
        // The capture has to stand before the store, as loading happens in the constructor and
        // logs there.
        LogCapture log;
        Preferences p(path);
        EXPECT_EQ(p.size(), 0u) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        // The unreadable file is kept aside, not lost, and the line says where.
        const std::string aside = path + ".bad-" + std::to_string(++damaged);
        EXPECT_TRUE(fs::exists(aside)) << text;
        EXPECT_NE(log.lines()[0].find("kept as " + aside), std::string::npos) << log.lines()[0];
        // And the store works normally from there.
        p.setInt("x", 1);
        EXPECT_TRUE(p.save());
        EXPECT_EQ(Preferences(path).getInt("x"), 1);
    }
    // A missing file is a first start: no log line.
    LogCapture log;
    Preferences missing(dir.file("none.json"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(Preferences, DamagedFilesKeepTheNewestFewUnderDistinctNames) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    for (int round = 1; round <= 8; ++round) {
        writeFile(path, "damaged " + std::to_string(round));
        LogCapture quiet;
        Preferences p(path);
    }
    for (int round = 1; round <= 8; ++round) {
        const std::string aside = path + ".bad-" + std::to_string(round);
        // Numbers are not reused when old copies go: round 8 still gets .bad-8. If five are kept,
        // rounds 4 to 8 must be there (round > 3) and 1 to 3 must be gone.
        const bool kept = round > 8 - preferences_file::kKeptDamagedFiles;
        ASSERT_EQ(fs::exists(aside), kept) << aside;
        if (!kept) continue;
        std::ifstream in(aside);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "damaged " + std::to_string(round));
    }
}

TEST(Preferences, ValuesOfForeignTypesReadAsDefaultsWithOneLogLine) {
    TempDir dir;
    std::string path = dir.file("prefs.json");
    writeFile(path,
              R"({"big": 2147483648, "low": -2147483649, "list": [1], "flag": true, "n": null,)"
              R"( "obj": {"a": 1}, "top": 2147483647, "ok": 4})");
    LogCapture log;
    Preferences p(path);
    // The values of big and low lie one outside the int range, while top is its upper end and is
    // kept. Rejected entries are dropped on loading, so hasKey() is false as well.
    for (const char* key : {"big", "low", "list", "flag", "n", "obj"}) {
        EXPECT_EQ(p.getInt(key, -1), -1) << key;
        EXPECT_FALSE(p.hasKey(key)) << key;
    }
    EXPECT_EQ(p.getInt("top"), 2147483647);
    EXPECT_EQ(p.getInt("ok"), 4);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("\"big\""));
    // Six entries are rejected but share one line, which names some and counts the rest: with one
    // left over, five are named.
    EXPECT_TRUE(log.contains("and 1 more"));
}

TEST(Preferences, LongKeysAreQuotedShortInTheLog) {
    TempDir dir;
    std::string path = dir.file("prefs.json");
    writeFile(path, "{\"" + std::string(100000, 'k') + "\": null}");
    LogCapture log;
    Preferences p(path);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LT(log.lines()[0].size(), 600u);
}

// A save that cannot be written (here: its folder cannot be made, because a file stands where
// the folder should be) is tried again after a growing pause, logs once, keeps the state in
// memory and succeeds once the way is clear.
TEST(Preferences, FailedSavesBackOffLogOnceAndSucceedLater) {
    TempDir dir;
    const std::string blocker = dir.file("blocker");
    writeFile(blocker, "not a folder");
    const std::string path = blocker + "/prefs.json";
    double now = 0;
    Preferences p(path);
    // The store takes its time from this clock, and the loops move now on by 1/60 per frame, so
    // 420 frames are 7 simulated seconds without real waiting. The lambda holds a reference, so
    // now is declared before p and outlives it.
    p.setClock([&now] { return now; });
    p.setInt("totalDraws", 3);
    LogCapture log;
    int frames = 0;
    for (; frames < 7 * 60; ++frames, now += 1.0 / 60) p.saveIfDirty();
    EXPECT_TRUE(p.dirty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("nothing has been saved there yet"));
    EXPECT_FALSE(log.contains("old file"));

    // The way clears; the store saves at its next attempt (at most a minute later) with
    // everything set meanwhile.
    p.setInt("totalEnPassant", 1);
    fs::remove(blocker);
    // 3660 frames are 61 simulated seconds, just past the longest pause, so an attempt falls
    // within the loop wherever the last one was; it stops at the first save that works.
    for (int frame = 0; frame < 61 * 60 && p.dirty(); ++frame, now += 1.0 / 60) p.saveIfDirty();
    EXPECT_FALSE(p.dirty());
    Preferences reread(path);
    EXPECT_EQ(reread.getInt("totalDraws"), 3);
    EXPECT_EQ(reread.getInt("totalEnPassant"), 1);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("saved to " + path + " again"));
}

TEST(Preferences, DefaultPathFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, since setenv() may overwrite what getenv() pointed to; later the old
    // pointers only tell set from unset.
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
    // No usable home: nothing is saved, and one line says where it would go.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        home ? setenv("HOME", home, 1) : unsetenv("HOME");
        LogCapture log;
        EXPECT_EQ(Preferences::defaultPath(), "") << (home ? home : "(unset)");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("$HOME/.local/share/chessroom/prefs.json"));
        EXPECT_TRUE(log.contains("--prefs"));
    }
    // The environment belongs to the whole process, so later tests need it back, with a variable
    // that was unset left unset and not empty.
    oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

// Generation g of the store: a counter and a text derived from it, so a file that mixes two
// generations is detectable.
void fillGeneration(Preferences& p, int g) {
    // For g = 60 the payload is 210 times the letter i (60 % 50 = 10, 60 % 26 = 8) followed by 60,
    // and half is 30. Length, letter and number all follow from g, so a text from one save beside
    // a number from another shows.
    p.setInt("generation", g);
    p.setString("payload",
                std::string(200 + g % 50, static_cast<char>('a' + g % 26)) + std::to_string(g));
    p.setFloat("half", static_cast<float>(g) / 2.0f);
}

// Rebuilds generation g in memory and compares. The default -1 for half cannot match, as
// generations start at 0, so a missing value counts as a mismatch.
bool holdsGeneration(const Preferences& p, int g) {
    Preferences expected;
    fillGeneration(expected, g);
    return p.getString("payload") == expected.getString("payload") &&
           p.getFloat("half", -1) == expected.getFloat("half");
}

TEST(PreferencesCrash, KilledWriterLeavesOldOrNewFile) {
    TempDir dir;
    std::string path = dir.file("prefs.json");
    {
        // Generation 0 is on disk before the first kill, so there is a file to parse even if a
        // child dies before its first save.
        Preferences p(path);
        fillGeneration(p, 0);
        ASSERT_TRUE(p.save());
    }
    std::mt19937 rng(20261223);
    // Up to 3 ms, so that the kill can fall before, during or after a save. The fixed seed repeats
    // the delays, not the exact point the writer has reached.
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int lastSeen = 0;
    const int kills = 300;
    for (int round = 0; round < kills; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The writer: continue from what is on disk, one generation per save, forever.
            Preferences p(path);
            int g = p.getInt("generation");
            for (;;) {
                fillGeneration(p, ++g);
                p.save();
            }
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // The child is reaped before the file is read, so it can no longer be writing. Ending by a
        // signal also shows that the writer did not exit by itself.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::ifstream in(path, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        Preferences parsed;
        std::string error;
        // Parsed straight from the text, as loading through the path would move a damaged file
        // aside and hide the error behind an empty store.
        ASSERT_TRUE(Preferences::parseJson(buf.str(), parsed, error))
            << "round " << round << ": " << error;
        int g = parsed.getInt("generation", -1);
        // Equal is allowed: a child may die before its first new save is complete.
        ASSERT_GE(g, lastSeen) << "round " << round << ": an older file came back";
        ASSERT_TRUE(holdsGeneration(parsed, g)) << "round " << round << ": mixed contents";
        lastSeen = g;
    }
    EXPECT_GT(lastSeen, 0);
}

}  // namespace
}  // namespace chessroom::platform
