// The service under load and faults: many clients at once, and a kill -9 in the middle of a
// run. Bounded: 50 clients of 200 submits each, and a kill after a second of submits.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <numeric>
#include <random>
#include <thread>

#include "online/score_exchange.h"
#include "scores/score_store.h"
#include "service_fixture.h"

namespace chessroom::scores::testing {
namespace {

constexpr const char* kForm = "application/x-www-form-urlencoded";

class ScoreServiceLoadTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        std::string why;
        db_ = freshStore(GetParam(), folder_, why);
        if (db_.empty()) GTEST_SKIP() << "PostgreSQL back-end not tested: " << why;
        service_ = std::make_unique<ServiceProcess>(
            db_, std::vector<std::string>{"--rate-limit", "1000000/1", "--threads", "64"});
        ASSERT_TRUE(service_->started()) << service_->log();
    }
    TempFolder folder_;
    std::string db_;
    std::unique_ptr<ServiceProcess> service_;
};

TEST_P(ScoreServiceLoadTest, FiftyClientsOfTwoHundredSubmitsGiveTheComputedTopTen) {
    constexpr int kClients = 50, kSubmits = 200, kPlayers = 400;
    // Every submit has its own score (a shuffled range), so the top ten has no ties and is
    // fully decided by what was sent; players are shared, so best-score updates race.
    std::vector<int> scores(kClients * kSubmits);
    std::iota(scores.begin(), scores.end(), 1);
    std::mt19937 random(26);
    std::shuffle(scores.begin(), scores.end(), random);
    std::vector<int> playerOf(scores.size());
    for (int& p : playerOf) p = static_cast<int>(random() % kPlayers);

    std::atomic<int> failures{0};
    std::mutex mutex;
    std::string firstFailure;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            auto client = service_->client();
            client->set_keep_alive(true);
            for (int i = c * kSubmits; i < (c + 1) * kSubmits; ++i) {
                const std::string uid = std::to_string(1000 + playerOf[i]);
                const std::string form = submitForm("P" + uid, scores[i], uid);
                auto r = client->Post("/games/highscores/submit-score.php", form, kForm);
                // A kept-alive connection the server closed at that moment, or a read that
                // timed out on a loaded machine, is a transport error, not an answer: sent
                // again (a few times at most), as the game sends a failed submit again.
                for (int again = 0; !r && again < 3; ++again)
                    r = client->Post("/games/highscores/submit-score.php", form, kForm);
                if (r && r->status == 200) continue;
                ++failures;
                std::lock_guard lock(mutex);
                if (firstFailure.empty())
                    firstFailure = r ? std::to_string(r->status) + " " + r->body
                                     : "transport error " + httplib::to_string(r.error());
            }
        });
    }
    for (std::thread& t : clients) t.join();
    ASSERT_EQ(failures.load(), 0) << firstFailure << "\n" << service_->log().substr(0, 2000);

    std::map<int, int> best;  // player -> best score
    for (std::size_t i = 0; i < scores.size(); ++i)
        best[playerOf[i]] = std::max(best[playerOf[i]], scores[i]);
    std::vector<std::pair<int, int>> ranked;  // score, player
    for (auto [player, score] : best) ranked.emplace_back(score, player);
    std::sort(ranked.rbegin(), ranked.rend());
    std::vector<online::ScoreRow> expected;
    for (int i = 0; i < 10; ++i) {
        const std::string uid = std::to_string(1000 + ranked[i].second);
        expected.push_back({uid, "P" + uid, ranked[i].first});
    }
    auto r = service_->client()->Get("/games/highscores/get-scores.php?id=26");
    ASSERT_TRUE(r && r->status == 200);
    std::vector<online::ScoreRow> listed;
    ASSERT_EQ(online::parseScoreList(r->body, listed), "");
    EXPECT_EQ(listed, expected);
}

TEST_P(ScoreServiceLoadTest, KillNineMidRunKeepsEverySubmitThatWasAnswered) {
    constexpr int kClients = 8;
    std::mutex mutex;
    std::vector<std::pair<std::string, int>> answered;  // uid, score
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            auto client = service_->client();
            client->set_read_timeout(2, 0);
            for (int i = 0; !stop; ++i) {
                // One submit per player, so each answered one must be found as sent.
                const std::string uid = std::to_string(c * 1000000 + i);
                const int score = 1 + (i * 7919 + c) % 1000000;
                auto r = client->Post("/games/highscores/submit-score.php",
                                      submitForm("K" + uid, score, uid), kForm);
                if (!r) break;  // the service is gone
                if (r->status == 200) {
                    std::lock_guard lock(mutex);
                    answered.emplace_back(uid, score);
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    service_->killHard();
    stop = true;
    for (std::thread& t : clients) t.join();
    ASSERT_GT(answered.size(), 20u) << "too few submits went through before the kill";

    std::string error;
    std::unique_ptr<ScoreStore> store = openScoreStore(db_, error);
    ASSERT_TRUE(store) << error;
    std::size_t missing = 0;
    for (const auto& [uid, score] : answered) {
        const auto found = store->find(26, uid, error);
        if (!found || found->score != score || found->name != "K" + uid) ++missing;
    }
    EXPECT_EQ(missing, 0u) << "of " << answered.size() << " answered submits";
}

INSTANTIATE_TEST_SUITE_P(Backends, ScoreServiceLoadTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace chessroom::scores::testing
