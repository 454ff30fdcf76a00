// The score service's requests, apart from HTTP: the submit form and the list, each answered
// with a status and a body. The HTTP server (score_server.h) only moves bytes to and from here.
//
//   POST /games/highscores/submit-score.php   form: secretKey, playerName, gameScore, gameId, uid
//   GET  /games/highscores/get-scores.php?id=GAME
//
// A submit is checked in this order: the key (in constant time; a wrong one is 403 and
// nothing is stored), the fields (400: score 0 to 1 000 000, ids of digits only, the name
// cleaned as the game cleans it), the per-player limit (429). The list answers at most ten
// "id,name,score" lines, best first.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "scores/score_store.h"

namespace chessroom::scores {

inline constexpr const char* kSubmitPath = "/games/highscores/submit-score.php";
inline constexpr const char* kListPath = "/games/highscores/get-scores.php";
inline constexpr int kMaxScore = 1000000;
inline constexpr std::size_t kMaxBodyBytes = 4096;

// One line on stderr, whole even when several threads log at the same time, its control
// characters escaped. Never given a request body or the key.
void serviceLog(std::string_view line);

// Equal texts, compared in a time that depends only on `given`'s length, not on where the
// two differ.
bool sameKey(std::string_view given, std::string_view expected);

// Reads an application/x-www-form-urlencoded body; the first of repeated names counts. False
// for a malformed percent escape.
bool parseForm(std::string_view body, std::map<std::string, std::string>& fields);

// At most `count` events per `window` for each key, as a bucket that refills steadily.
class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(int count, std::chrono::duration<double> window) : count_(count), window_(window) {}
    bool allow(const std::string& key, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };
    double refilled(const Bucket& b, Clock::time_point now) const;
    int count_;
    std::chrono::duration<double> window_;
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

struct ServiceConfig {
    std::string secretKey;
    int submitsPerPlayer = 30;  // per window, for each player id
    double rateWindowSeconds = 60;
};

struct Reply {
    int status = 200;
    std::string body;
};

class ScoreService {
  public:
    ScoreService(ScoreStore& store, ServiceConfig config);
    Reply submit(std::string_view formBody);
    Reply list(const std::string& gameIdText);

  private:
    ScoreStore& store_;
    ServiceConfig config_;
    RateLimiter limiter_;
};

}  // namespace chessroom::scores
