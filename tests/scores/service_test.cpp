// The score service over HTTP, the same cases for each back-end: what it stores and lists,
// what it refuses, and what it logs.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "online/score_exchange.h"
#include "service_fixture.h"

namespace chessroom::scores::testing {
namespace {

// Runs the same HTTP checks against the score service once for each database back-end. The fixture
// makes a fresh store, starts the service on it and keeps an HTTP client, so that a case only
// submits forms and compares the list that comes back. A case calls startService first, because
// the client is null until then, and returns at once when that call skipped or failed. The last
// test stands apart: it launches the program through the shell and reads what it printed.
constexpr const char* kForm = "application/x-www-form-urlencoded";

// GetParam() is the back-end's name, from the list at the instantiation below. gtest builds a new
// fixture object for each case, so each has its own folder and its own service.
class ScoreServiceTest : public ::testing::TestWithParam<std::string> {
  protected:
    // Starts the service on a fresh store of the back-end; skips where it cannot run.
    void startService(std::vector<std::string> extraArgs = {}) {
        std::string why;
        db_ = freshStore(GetParam(), folder_, why);
        // GTEST_SKIP and ASSERT_TRUE return from this function only, not from the test that called
        // it. That is why each test looks at IsSkipped() and HasFatalFailure() right after the
        // call; without it the test would go on with a null client_.
        if (db_.empty()) GTEST_SKIP() << "PostgreSQL back-end not tested: " << why;
        service_ = std::make_unique<ServiceProcess>(db_, std::move(extraArgs));
        ASSERT_TRUE(service_->started()) << service_->log();
        client_ = service_->client();
    }
    // Returns the HTTP status, or 0 when no response came back, so a lost connection shows as a
    // wrong status.
    int submit(const std::string& form) {
        auto r = client_->Post("/games/highscores/submit-score.php", form, kForm);
        return r ? r->status : 0;
    }
    // A failed request is recorded here and then reads as "". A test that expects an empty list
    // still fails, because the expectation above the return has already counted.
    std::string list(int game = kGame) {
        auto r = client_->Get("/games/highscores/get-scores.php?id=" + std::to_string(game));
        EXPECT_TRUE(r && r->status == 200);
        return r ? r->body : "";
    }

    // Members are destroyed in reverse order: first the client, then the service, and the folder
    // last, so the folder outlives the service.
    TempFolder folder_;
    std::string db_;
    std::unique_ptr<ServiceProcess> service_;
    std::unique_ptr<httplib::Client> client_;
};

// The uid tells players apart, so Ann and Annie share one row. Rows read uid,name,score with the
// highest score first; uid 11 sends 5 and then 3, and ends as Annie with 5.
TEST_P(ScoreServiceTest, KeepsTheBestScoreAndTheLatestNameTiesToTheEarliest) {
    startService();
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_EQ(submit(submitForm("Ann", 5, "11")), 200);
    EXPECT_EQ(submit(submitForm("Bob", 7, "22")), 200);
    EXPECT_EQ(submit(submitForm("Cy", 5, "33")), 200);
    EXPECT_EQ(submit(submitForm("Annie", 3, "11")), 200);  // lower: the name changes, not the score
    EXPECT_EQ(submit(submitForm("Bob", 9, "22")), 200);
    EXPECT_EQ(submit(submitForm("Other game", 50, "44", 27)), 200);
    // Ann reached 5 before Cy did, so she stays ahead of him.
    EXPECT_EQ(list(), "22,Bob,9\n11,Annie,5\n33,Cy,5\n");
    EXPECT_EQ(list(27), "44,Other game,50\n");
    // A game without scores is an empty list with status 200, which list() checks, and not an
    // error.
    EXPECT_EQ(list(99), "");
}

TEST_P(ScoreServiceTest, ListsOnlyTheBestTen) {
    startService();
    if (IsSkipped() || HasFatalFailure()) return;
    // The scores run from 10 to 120, so the ten best reach from P12 with 120 down to P3 with 30;
    // P1 and P2 fall off the end.
    for (int i = 1; i <= 12; ++i)
        ASSERT_EQ(submit(submitForm("P" + std::to_string(i), i * 10, std::to_string(i))), 200);
    std::vector<online::ScoreRow> rows;
    ASSERT_EQ(online::parseScoreList(list(), rows), "");
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front(), (online::ScoreRow{"12", "P12", 120}));
    EXPECT_EQ(rows.back(), (online::ScoreRow{"3", "P3", 30}));
}

TEST_P(ScoreServiceTest, AWrongKeyIsRefusedAndStoresNothing) {
    startService();
    if (IsSkipped() || HasFatalFailure()) return;
    // A different word, the right key with one character more, which a prefix comparison would let
    // through, and an empty key. The score 999 is in range, so only the key can cause the 403.
    EXPECT_EQ(submit(submitForm("Mallory", 999, "66", kGame, "wrong")), 403);
    EXPECT_EQ(submit(submitForm("Mallory", 999, "66", kGame, std::string(kTestKey) + "x")), 403);
    EXPECT_EQ(submit(submitForm("Mallory", 999, "66", kGame, "")), 403);
    EXPECT_EQ(list(), "");
}

TEST_P(ScoreServiceTest, RefusesFieldsOutOfBoundsAndOversizeBodies) {
    startService();
    if (IsSkipped() || HasFatalFailure()) return;
    // Scores run from 0 to 1000000, and -1 and 1000001 lie just outside. Some rows are written by
    // hand because submitForm takes the score and the game as numbers and cannot produce "5x" or
    // leave out gameId.
    const struct {
        std::string form;
        int status;
    } cases[] = {
        {submitForm("A", -1, "1"), 400},
        {submitForm("A", 1000001, "1"), 400},
        {submitForm("A", 5, "12a"), 400},
        {submitForm("A", 5, ""), 400},
        {submitForm("A", 5, "1234567890123456789"), 400},
        {"secretKey=" + std::string(kTestKey) + "&playerName=A&gameScore=5x&gameId=26&uid=1", 400},
        {"secretKey=" + std::string(kTestKey) + "&playerName=A&gameScore=5&gameId=x&uid=1", 400},
        {"secretKey=" + std::string(kTestKey) + "&playerName=A&gameScore=5&uid=1", 400},
        {"secretKey=" + std::string(kTestKey) + "&playerName=%zz&gameScore=5&gameId=26&uid=1", 400},
        {submitForm(std::string(5000, 'a'), 5, "1"), 413},
        {submitForm("A", 1000000, "7"), 200},  // the top of the range is fine
    };
    for (const auto& c : cases) EXPECT_EQ(submit(c.form), c.status) << c.form.substr(0, 120);
    // Only the last row was accepted. A refused form that still wrote something would add a line
    // for uid 1.
    EXPECT_EQ(list(), "7,A,1000000\n");
}

TEST_P(ScoreServiceTest, HostileNamesAreStoredAndListedAsCleaned) {
    startService();
    if (IsSkipped() || HasFatalFailure()) return;
    // Quotes and SQL, valid multi-byte UTF-8, the bytes FF and FE, which occur nowhere in UTF-8,
    // the list's own comma and newline, and a name of blanks only.
    const std::string names[] = {
        "O'Brien \"the rook\"",
        "'); DROP TABLE scores;--",
        "Robert\"; DELETE FROM scores WHERE 1=1; --",
        "J\xC3\xBCrgen \xE2\x99\x9E \xE6\x9D\x8E",  // Jürgen ♞ 李
        "bad\xFF\xFE bytes",
        "comma, and\nnew line\r\x01\x7F",
        "%41%00 <script>alert(1)</script> much too long for a name",
        "   ",
    };
    // Uid and score rise together: the eight names get uids 100 to 107 and scores 110 to 117. The
    // list puts the highest first, so row 0 is the last name and row i is names[7 - i].
    int uid = 100;
    for (const std::string& name : names) {
        ASSERT_EQ(submit(submitForm(name, 10 + uid, std::to_string(uid))), 200);
        ++uid;
    }
    std::vector<online::ScoreRow> rows;
    ASSERT_EQ(online::parseScoreList(list(), rows), "");
    ASSERT_EQ(rows.size(), std::size(names));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& sent = names[std::size(names) - 1 - i];  // higher uid, higher score
        const std::string cleaned = online::cleanPlayerName(sent);
        // A name that cleans to nothing is listed as "Player", as the one of three blanks shows.
        EXPECT_EQ(rows[i].name, cleaned.empty() ? "Player" : cleaned) << sent;
    }
}

TEST_P(ScoreServiceTest, LimitsSubmitsPerPlayer) {
    startService({"--rate-limit", "3/60"});
    if (IsSkipped() || HasFatalFailure()) return;
    // The accepted scores are 0, 1 and 2. The fourth submit, with 9, is refused and must leave no
    // trace, so uid 5 is listed with 2. Uid 6 uses the same client, so the limit cannot be counted
    // by connection.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(submit(submitForm("Fast", i, "5")), 200);
    EXPECT_EQ(submit(submitForm("Fast", 9, "5")), 429);
    EXPECT_EQ(submit(submitForm("Slow", 4, "6")), 200);  // another player is not held back
    EXPECT_EQ(list(), "6,Slow,4\n5,Fast,2\n");
}

TEST_P(ScoreServiceTest, AnswersOnlyItsTwoPathsAndLogsWithoutTheKey) {
    startService({"--allow-origin", "https://play.example"});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(submit(submitForm("Logged", 3, "8")), 200);
    // Each path answers one method: GET on the submit path and POST on the list path are 404, like
    // an unknown path. A malformed id on the right path is 400.
    EXPECT_EQ(client_->Get("/")->status, 404);
    EXPECT_EQ(client_->Get("/games/highscores/submit-score.php")->status, 404);
    EXPECT_EQ(client_->Post("/games/highscores/get-scores.php?id=26", "", kForm)->status, 404);
    EXPECT_EQ(client_->Get("/games/highscores/get-scores.php?id=2x")->status, 400);
    // CORS: the configured origin is named back, another gets no header.
    auto allowed = client_->Get("/games/highscores/get-scores.php?id=26",
                                {{"Origin", "https://play.example"}});
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
    auto other = client_->Get("/games/highscores/get-scores.php?id=26",
                              {{"Origin", "https://evil.example"}});
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
    auto preflight = client_->Options(
        "/games/highscores/submit-score.php",
        {{"Origin", "https://play.example"}, {"Access-Control-Request-Method", "POST"}});
    EXPECT_EQ(preflight->status, 204);
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"),
              std::string::npos);

    const std::string log = service_->log();
    EXPECT_NE(log.find("POST /games/highscores/submit-score.php 200"), std::string::npos) << log;
    EXPECT_EQ(log.find(kTestKey), std::string::npos) << log;
}

// The parameter becomes part of the test's name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, ScoreServiceTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(ScoreServiceProgram, RefusesAKeyOnTheCommandLineAndWillNotStartWithoutOne) {
    const std::string program = std::string(CHESSROOM_BINARY_DIR) + "/scores/chessroom-scores";
    TempFolder folder;
    const std::string out = folder.path() + "/out";
    // This run creates the output file with > and the next one appends with >>, so both messages
    // are there to search at the end.
    EXPECT_NE(std::system((program + " --key secret --db sqlite:" + folder.path() + "/a.db >" +
                           out + " 2>&1")
                              .c_str()),
              0);
    // env -u removes a key that the caller's environment may hold; with one, the program could
    // start and std::system would wait for it to end.
    EXPECT_NE(std::system(("env -u CHESSROOM_SCORES_KEY " + program + " --db sqlite:" +
                           folder.path() + "/a.db --listen 127.0.0.1:0 >>" + out + " 2>&1")
                              .c_str()),
              0);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("never goes on the command line"), std::string::npos) << text;
    EXPECT_NE(text.find("no key"), std::string::npos) << text;
}

}  // namespace
}  // namespace chessroom::scores::testing
