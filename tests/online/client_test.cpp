// The high-score client against a fake HTTP client: the list's edge cases, the screen's
// state after each reply, failed submits kept and sent again, and what stays private.
#include <gtest/gtest.h>

#include "client_fixture.h"
#include "core/log.h"
#include "platform/controls.h"

namespace chessroom::online::testing {
namespace {

using platform::Text;

// Each test starts from a freshly built client with a usable service address, so a test that needs
// another start calls build() again and then useService(), as the table tests do for each case.
// The reads go through node paths, which ties these tests to the names and nesting of the screen's
// nodes.
class HighScoresClient : public ClientFixture {
  protected:
    void SetUp() override {
        build();
        useService("https://scores.example");
    }
    std::string text(const std::string& path) {
        platform::Node* n = node(path);
        Text* t = n ? n->get<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Has no null check: the path must exist. The value grows as the list scrolls down, 0 being
    // the top.
    float contentsScroll() {
        return node("HighScoresParent/Panel/ScrollArea/Contents")
            ->get<platform::RectTransform>()
            ->anchoredPosition.y;
    }
};

// The cases the list screen must get right, each from a fresh start with `wins` games won.
TEST_F(HighScoresClient, ListEdgeCases) {
    const struct {
        const char* what;
        int wins;
        std::string list;  // the reply to the fetch before the submit
        bool submitted;    // a submit of `wins` was sent
        // Counted from 0, so the printed rank is one more.
        int ownRow;        // the player's row after the fetch, -1 outside
        // Rows are 82 apart. Row 4 starts at 4 * 82 = 328 and the list scrolls to 240, 88 less,
        // leaving rows above it in view. The same offset would give -88 for row 0, held at 0, and
        // 650 for row 9, held at 338. With nine rows the limit is one row less: 338 - 82 = 256.
        float scroll;
        std::string outRank;  // "" when the out-place row is hidden
    } cases[] = {
        {"equal to the tenth: not sent", 7, tenLines(16, 1), false, -1, 0, "12"},
        {"one more than the tenth: sent", 8, tenLines(16, 1), true, -1, 0, "11"},
        {"own id in row 4", 3, tenLines(16, 1, 4, "UID"), false, 4, 240, ""},
        {"own id in row 0: never scrolled above the top", 3, tenLines(16, 1, 0, "UID"), false, 0, 0,
         ""},
        {"own id in row 9: held inside the list", 1, tenLines(16, 1, 9, "UID"), false, 9, 338, ""},
        {"5 wins, tenth score 7", 5, tenLines(70, 7), false, -1, 0, "258"},
        {"fewer than ten lines: any score enters, ranked below the last", 1, "1,A,9\n2,B,8\n", true,
         -1, 0, "3"},
        {"no scores yet: an empty list, the player first", 0, "", false, -1, 0, "1"},
        {"nine lines, own id last: scrolled only as far as the nine rows go", 1,
         "1,A,9\n2,B,8\n3,C,7\n4,D,6\n5,E,5\n6,F,4\n7,G,3\n8,H,2\nUID,Will,1\n", true, 8, 256, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        useService("https://scores.example");
        // init() must come before the list is prepared, since the player's id is read from the
        // client just below.
        client->init(c.wins, "Will");
        std::string list = c.list;
        // The id differs between runs, so the table writes "UID" and the real one is put in here.
        // Lists without the marker go out unchanged.
        if (const std::size_t at = list.find("UID"); at != std::string::npos)
            list.replace(at, 3, client->tgUniqueUID);
        // The fetch comes first because the decision to submit depends on the tenth score of the
        // list. With scores from 16 down to 7, 7 wins only equal the tenth and stay unsent, while
        // 8 are sent.
        client->getScores();
        settle(list);
        client->submitScore(c.wins, "Will");
        settle(list);
        EXPECT_EQ(postCount(), c.submitted ? 1 : 0);
        EXPECT_FALSE(shown("HighScoresParent/Panel/ErrorText"));
        EXPECT_FALSE(shown("HighScoresParent/Panel/LoadingRound"));
        EXPECT_TRUE(shown("HighScoresParent/Panel/ScrollArea"));
        const std::string contents = "HighScoresParent/Panel/ScrollArea/Contents/";
        if (c.ownRow >= 0) {
            EXPECT_TRUE(shown(contents + "Row" + std::to_string(c.ownRow) + "/YouLabel"));
            EXPECT_EQ(contentsScroll(), c.scroll);
        } else {
            // The path check alone would also pass if the label were still visible under some row,
            // so the next check finds it by name wherever it hangs. It must exist but be inactive.
            EXPECT_FALSE(shown(contents + "YouLabel"));
            EXPECT_FALSE(rt->scene().find("YouLabel")->activeInHierarchy());
        }
        // An empty list is a valid reply: the empty text appears while the scroll area stays shown
        // and the error text hidden.
        EXPECT_EQ(shown("HighScoresParent/Panel/EmptyText"), c.list.empty());
        EXPECT_EQ(shown("HighScoresParent/Panel/OutPlace"), !c.outRank.empty());
        if (!c.outRank.empty()) {
            EXPECT_EQ(text("HighScoresParent/Panel/OutPlace/Row/Rank/Text"), c.outRank);
            // The out-place row shows the player's own wins even when they were too few to be
            // sent.
            EXPECT_EQ(text("HighScoresParent/Panel/OutPlace/Row/Score"), std::to_string(c.wins));
        }
    }
}

// init() alone must build all ten rows; no list is fetched here.
TEST_F(HighScoresClient, BuildsTenRowsWithMedalsOnTheFirstThree) {
    client->init(0, "Will");
    const std::string contents = "HighScoresParent/Panel/ScrollArea/Contents/";
    for (int i = 0; i < 10; ++i) {
        const std::string row = contents + "Row" + std::to_string(i);
        // Stops the test at a missing row, because the lines below dereference its node.
        ASSERT_NE(node(row), nullptr) << row;
        EXPECT_EQ(text(row + "/Rank/Text"), std::to_string(i + 1));
        EXPECT_EQ(node(row + "/Medal") != nullptr, i < 3) << row;
        // Exact comparison is fine: multiples of 82 this small have no rounding in a float. Row 9
        // sits at -738.
        EXPECT_EQ(node(row)->get<platform::RectTransform>()->anchoredPosition.y, -82.0f * i);
        const float nameLeft = node(row + "/Name")->get<platform::RectTransform>()->offsetMin().x;
        // A medal pushes the name 48 further right, from 102 to 150.
        EXPECT_EQ(nameLeft, i < 3 ? 150 : 102) << row;
    }
    EXPECT_EQ(node(contents + "Row0/Medal")->get<platform::Image>()->sprite->name,
              "tgHSMedals/medalGold");
    EXPECT_EQ(node(contents + "Row2/Medal")->get<platform::Image>()->sprite->name,
              "tgHSMedals/medalBronze");
}

TEST_F(HighScoresClient, AnEmptyNameIsSentAndShownAsPlayer) {
    client->init(0, "");
    client->submitScore(4, "");
    ASSERT_EQ(http->requests().size(), 1u);
    const platform::HttpForm& form = http->requests()[0].form;
    ASSERT_EQ(form.size(), 5u);
    // The form is an ordered list of pairs, so both the names and their order are fixed here.
    const char* order[] = {"secretKey", "playerName", "gameScore", "gameId", "uid"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(form[i].first, order[i]);
    EXPECT_EQ(form[0].second, "sesame");
    EXPECT_EQ(form[1].second, "Player");
    EXPECT_EQ(form[2].second, "4");
    // The same game id appears in the address of the fetch below; the two must agree for a
    // submitted score to turn up in the list.
    EXPECT_EQ(form[3].second, "26");
    EXPECT_EQ(form[4].second, client->tgUniqueUID);
    EXPECT_EQ(http->requests()[0].url, "https://scores.example/games/highscores/submit-score.php");
    // Checked before any reply is given: the status text must change as soon as the submit is
    // sent.
    EXPECT_EQ(client->formText, "Please Wait...");
    settle("1,Top,9\n");
    // Nobody calls getScores() here. The client fetches the list by itself once the submit is
    // answered.
    EXPECT_EQ(http->requests()[1].url,
              "https://scores.example/games/highscores/get-scores.php?id=26");
    EXPECT_EQ(text("HighScoresParent/Panel/OutPlace/Row/Name"), "Player");
    EXPECT_EQ(client->formText, "score received");
}

// Without the comma and the newline the name is cut at 24 characters, which ends it in the space
// after "name". That space is then trimmed, leaving 23. The quotes stay.
TEST_F(HighScoresClient, SendsCleanedNames) {
    client->init(0, "Al, \"the\"\nRook");
    client->submitScore(2, "Al, \"the\"\nRook and a name far too long");
    EXPECT_EQ(http->requests()[0].form[1].second, "Al \"the\"Rook and a name");
}

TEST_F(HighScoresClient, EachFailedFetchShowsTheErrorTextAndTheNextSubmitFetchesAgain) {
    const struct {
        const char* what;
        // 0 stands for no HTTP reply at all; the body is then the transport's error text and goes
        // through fail() instead of reply().
        long status;
        std::string body;
    } failures[] = {
        {"transport error", 0, "Connection refused"},
        {"HTTP 500", 500, "oops"},
        {"eleven lines", 200, tenLines(20, 1) + "x,y,1\n"},
        {"garbage", 200, "<html>\x01\x02</html>"},
        {"too long", 200, std::string(70 * 1024, '1')},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        build();
        useService("https://scores.example");
        client->init(3, "Will");
        client->getScores();
        EXPECT_TRUE(shown("HighScoresParent/Panel/LoadingRound"));
        EXPECT_EQ(client->shownLines(), std::vector<std::string>{"busy"});
        if (f.status == 0)
            http->fail(0, f.body);
        else
            http->reply(0, f.status, f.body);
        frames();
        EXPECT_TRUE(client->tgHighScoresGetError);
        EXPECT_TRUE(shown("HighScoresParent/Panel/ErrorText"));
        // Whatever the cause, the player sees the same fixed text, never the server's body or the
        // transport's message.
        EXPECT_EQ(text("HighScoresParent/Panel/ErrorText"), tgHighScoresScript::kFetchFailedText);
        EXPECT_FALSE(shown("HighScoresParent/Panel/ScrollArea"));
        EXPECT_FALSE(shown("HighScoresParent/Panel/LoadingRound"));
        EXPECT_FALSE(shown("HighScoresParent/Panel/OutPlace"));
        EXPECT_EQ(
            client->shownLines(),
            std::vector<std::string>{std::string("error ") + tgHighScoresScript::kFetchFailedText});
        // A score that could not enter the list still fetches again after a failed fetch.
        client->tgHighScoresMinScoreVal = 50;
        // 3 is below the minimum of 50 set above, so no POST goes out. The second request is a
        // GET, made because the last fetch failed.
        client->submitScore(3, "Will");
        ASSERT_EQ(http->requests().size(), 2u);
        EXPECT_EQ(http->requests()[1].method, "GET");
    }
}

TEST_F(HighScoresClient, AFailedSubmitIsKeptAndSentAgainBeforeTheNextFetch) {
    client->init(0, "Will");
    client->submitScore(6, "Will");
    http->fail(0, "Could not resolve host");
    frames();
    // A transport failure says nothing about the score itself, so it is kept for another try.
    EXPECT_EQ(client->pendingScore(), 6);
    settle("", 500);  // the fetch after it fails too
    EXPECT_EQ(client->pendingScore(), 6);

    const std::size_t before = http->requests().size();
    client->getScores();
    // Exactly one new request: the fetch has to wait for the answer to the kept submit, or the
    // list could come back without that score.
    ASSERT_EQ(http->requests().size(), before + 1);
    EXPECT_EQ(http->requests()[before].method, "POST");  // the kept submit goes first
    EXPECT_EQ(http->requests()[before].form[2].second, "6");
    settle("1,Will,6\n");
    EXPECT_EQ(http->requests().back().method, "GET");
    // -1 means that no score is waiting.
    EXPECT_EQ(client->pendingScore(), -1);

    // A refused submit (a wrong key) would be refused again: it is not kept.
    client->submitScore(7, "Will");
    // The list now has one line, so 7 gets in and the newest request is its POST. Unlike the
    // transport failure above, a 403 is an answer from the service.
    http->reply(http->requests().size() - 1, 403, "wrong key");
    frames();
    EXPECT_EQ(client->pendingScore(), -1);
}

TEST_F(HighScoresClient, TheKeyIsNeverLoggedShownOrStored) {
    // Capturing starts before the key is handed over, so lines logged while the service is
    // configured are checked too.
    LogCapture log;
    useService("https://scores.example", "very-secret-key");
    client->init(0, "Will");
    client->submitScore(3, "Will");
    http->fail(0, "failed sending very-secret-key?");  // even an error text that echoes it
    // The fetch after the failed submit gets an unreadable list, so both error paths have run
    // before the checks below.
    settle("garbage");
    const std::string prefs = rt->prefs().toJson();
    EXPECT_EQ(prefs.find("very-secret-key"), std::string::npos) << prefs;
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("very-secret-key"), std::string::npos) << line;
    }
    for (platform::Text* t : rt->scene().all<platform::Text>())
        EXPECT_EQ(t->text().find("very-secret-key"), std::string::npos);
}

TEST_F(HighScoresClient, WithoutAServiceNothingIsSentAndTheScreenSaysSo) {
    const struct {
        ScoresConfig config;
        const char* text;
    } cases[] = {
        {{"", "", kNotSetUpText}, kNotSetUpText},
        {loadScoresConfig([](const char* name) -> std::optional<std::string> {
             // Compared as strings, since == on two char pointers would compare addresses.
             if (std::string(name) == "CHESSROOM_SCORES_URL") return "http://scores.example";
             if (std::string(name) == "CHESSROOM_SCORES_KEY") return "k";
             return std::nullopt;
         }),
         kInsecureUrlText},
    };
    for (const auto& c : cases) {
        build();
        // Passes the configuration straight to the client, because these cases need one that is
        // not usable.
        client->configure(c.config);
        client->init(5, "Will");
        client->submitScore(6, "Will");
        client->getScores();
        frames();
        EXPECT_TRUE(http->requests().empty());
        EXPECT_TRUE(shown("HighScoresParent/Panel/ErrorText"));
        // The player sees the reason from the configuration, not the text for a failed fetch.
        EXPECT_EQ(text("HighScoresParent/Panel/ErrorText"), c.text);
        EXPECT_EQ(client->shownLines(), std::vector<std::string>{std::string("error ") + c.text});
    }
}

TEST_F(HighScoresClient, TheInstallationIdIsDrawnOnceAndKept) {
    client->init(0, "Will");
    const std::string uid = client->tgUniqueUID;
    // std::stol throws on an empty string, so the test must stop here if no id was drawn.
    ASSERT_FALSE(uid.empty());
    EXPECT_LE(std::stol(uid), 9999998);
    EXPECT_EQ(rt->prefs().getString("tgUniqueUID"), uid);
    auto* again = rt->scene().createNode("Second")->add<tgHighScoresScript>();
    // A second script in the same runtime shares the preferences and must take up the stored id
    // instead of drawing its own.
    again->getUniqueID();
    EXPECT_EQ(again->tgUniqueUID, uid);
}

TEST_F(HighScoresClient, PrintsOneLinePerShownRow) {
    client->init(2, "Will");
    client->getScores();
    settle("9,Ann,9\n" + client->tgUniqueUID + ",Will,2\n");
    // The first column is the place in the list, not the id: Ann's id is 9 but she prints as 1.
    EXPECT_EQ(client->shownLines(),
              (std::vector<std::string>{"1\tAnn\t9\tyou=0", "2\tWill\t2\tyou=1"}));
    build();
    useService("https://scores.example");
    client->init(1, "Will");
    client->getScores();
    settle("9,Ann,9\n");
    // The player is not in this list, so the second line comes from the out-place row: ranked 2,
    // below the only entry, with the one win given to init().
    EXPECT_EQ(client->shownLines(),
              (std::vector<std::string>{"1\tAnn\t9\tyou=0", "2\tWill\t1\tyou=1"}));
}

}  // namespace
}  // namespace chessroom::online::testing
