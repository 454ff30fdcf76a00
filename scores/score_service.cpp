/*
 * Turns the body of a submit form or the id of a list request into a status and a text answer,
 * with no knowledge of HTTP connections. A submit passes a size check, form decoding, the key
 * comparison, the field checks and the rate limiter before it reaches the store, and the first
 * step that fails decides the answer. A list checks its id and writes the store's rows one to a
 * line. The limiter's table and the log stream are shared between calls, each behind a mutex of
 * its own.
 */
#include "scores/score_service.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "online/score_exchange.h"

namespace chessroom::scores {
namespace {

// The length cap keeps later conversions in range: 9 digits always fit std::stoll. Signs, blanks
// and the empty text are refused.
bool digitsOnly(const std::string& s, std::size_t maxDigits) {
    return !s.empty() && s.size() <= maxDigits &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "%2B" gives 2 * 16 + 11 = 43, a plus sign, while a bare '+' gives a blank.
// On false, `out` holds what was decoded so far.
bool decode(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            out += ' ';
        } else if (in[i] == '%') {
            // Both hex digits must lie inside the text: "%4" has size 2, so i + 2 = 2 refuses it
            // before in[2] is read.
            if (i + 2 >= in.size()) return false;
            const int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += in[i];
        }
    }
    return true;
}

Reply text(int status, std::string body) {
    return {status, std::move(body) + "\n"};
}

}  // namespace

void serviceLog(std::string_view line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // Parts of a line come from the request (its method and path): control characters are
    // written as escapes, so a client cannot move the cursor or forge lines in a terminal.
    const std::string safe = escapedForLog(line);
    std::fprintf(stderr, "chessroom-scores: %s\n", safe.c_str());
    std::fflush(stderr);
}

bool sameKey(std::string_view given, std::string_view expected) {
    // Every byte of `given` is compared against the expected key (cycled), so the time does
    // not tell how long a matching prefix was; the length is folded in at the end.
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const unsigned char e = expected.empty() ? 0 : expected[i % expected.size()];
        difference |= static_cast<unsigned char>(given[i] ^ e);
    }
    return difference == 0 && !expected.empty();
}

bool parseForm(std::string_view body, std::map<std::string, std::string>& fields) {
    fields.clear();
    std::size_t start = 0;
    // `<=` admits start == size, as for an empty body or after a trailing '&'; the empty pair is
    // then skipped. After the last pair, end is the size, so start becomes size + 1 and the loop
    // ends.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // Without '=', eq is npos: substr takes the whole pair as the name and the value stays
            // empty.
            const std::size_t eq = pair.find('=');
            std::string name, value;
            if (!decode(pair.substr(0, eq), name)) return false;
            if (eq != std::string_view::npos && !decode(pair.substr(eq + 1), value)) return false;
            fields.emplace(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return true;
}

// With 30 tokens per 60 seconds a bucket gains 0.5 a second: an empty one holds 5 after 10 seconds
// and stops at 30 after 60. The bucket is not changed here; allow() stores the result.
double RateLimiter::refilled(const Bucket& b, Clock::time_point now) const {
    const double perSecond = count_ / window_.count();
    const double elapsed = std::chrono::duration<double>(now - b.updated).count();
    return std::min<double>(count_, b.tokens + elapsed * perSecond);
}

bool RateLimiter::allow(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    // Players whose bucket is full again are forgotten, so the table stays bounded by the
    // players of the last window.
    if (buckets_.size() > 100000) {
        // Dropping a full bucket loses nothing, because an unknown key starts with count_ tokens
        // anyway.
        std::erase_if(buckets_,
                      [&](const auto& entry) { return refilled(entry.second, now) >= count_; });
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{static_cast<double>(count_), now});
    Bucket& b = it->second;
    if (!fresh) b.tokens = refilled(b, now);
    // Level and time are stored even when the call is refused, so fractions add up: at 0.5 a
    // second, 0.4 tokens become 1 after 1.2 seconds.
    b.updated = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

// limiter_ reads config_, not the moved-from parameter, so config_ must stay declared before
// limiter_ in the class.
ScoreService::ScoreService(ScoreStore& store, ServiceConfig config)
    : store_(store),
      config_(std::move(config)),
      limiter_(config_.submitsPerPlayer, std::chrono::duration<double>(config_.rateWindowSeconds)) {
}

Reply ScoreService::submit(std::string_view formBody) {
    if (formBody.size() > kMaxBodyBytes) return text(413, "the form is too long");
    std::map<std::string, std::string> form;
    // The key is itself a form field, so parsing comes first and a malformed form gets 400
    // whatever key it holds.
    if (!parseForm(formBody, form)) return text(400, "the form is malformed");
    const auto field = [&](const char* name) -> const std::string* {
        auto it = form.find(name);
        return it == form.end() ? nullptr : &it->second;
    };
    const std::string* key = field("secretKey");
    if (!key || !sameKey(*key, config_.secretKey)) return text(403, "wrong key");
    const std::string* name = field("playerName");
    const std::string* score = field("gameScore");
    const std::string* game = field("gameId");
    const std::string* uid = field("uid");
    if (!name || !score || !game || !uid)
        return text(400, "the form needs playerName, gameScore, gameId and uid");
    int scoreValue = -1;
    // Seven digits admit 1000000 but also 9999999, hence the further comparison with kMaxScore.
    if (!digitsOnly(*score, 7) || !online::parseWholeNumber(*score, scoreValue) ||
        scoreValue > kMaxScore)
        return text(400, "gameScore must be a whole number from 0 to 1000000");
    if (!digitsOnly(*game, 9)) return text(400, "gameId must be 1 to 9 digits");
    if (!digitsOnly(*uid, 18)) return text(400, "uid must be 1 to 18 digits");
    // Taking the token after the field checks means a form refused above costs the player nothing,
    // while a store failure below still uses one up. The ':' keeps game 1 with uid 23 apart from
    // game 12 with uid 3.
    if (!limiter_.allow(*game + ":" + *uid)) return text(429, "too many submits; try again later");
    StoredScore entry{*uid, online::cleanPlayerName(*name), scoreValue};
    if (entry.name.empty()) entry.name = "Player";
    std::string error;
    if (!store_.submit(std::stoll(*game), entry, error)) {
        serviceLog("store: " + error);
        return text(503, "the score store is unavailable; try again later");
    }
    return text(200, "score received");
}

Reply ScoreService::list(const std::string& gameIdText) {
    if (!digitsOnly(gameIdText, 9)) return text(400, "id must be 1 to 9 digits");
    std::string error;
    const auto rows = store_.top(std::stoll(gameIdText), online::kListRows, error);
    // No value means the store failed; a game without scores gives an empty vector and so 200 with
    // an empty body.
    if (!rows) {
        serviceLog("store: " + error);
        return text(503, "the score store is unavailable; try again later");
    }
    std::string body;
    for (const StoredScore& r : *rows)
        body += online::formatScoreLine({r.playerId, r.name, r.score}) + "\n";
    return {200, body};
}

}  // namespace chessroom::scores
