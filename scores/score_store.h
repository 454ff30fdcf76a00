// Where the score service keeps its scores: per game id and player id, the best score and
// the latest name. The list is the best ten of a game, ties to the one who reached the score
// first. Two back-ends: SQLite, the embedded default (one file, WAL, synchronous writes), and
// PostgreSQL through libpq, for several stateless service processes in front of one database.
//
// Every call may come from any of the service's worker threads at the same time. A submit
// that answers true is durable: it is committed before the call returns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace chessroom::scores {

struct StoredScore {
    std::string playerId;
    std::string name;
    int score = 0;
    friend bool operator==(const StoredScore&, const StoredScore&) = default;
};

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;
    // Keeps `score` when it beats the player's best and always takes the name. False with
    // `error` set when the store could not commit it.
    virtual bool submit(std::int64_t gameId, const StoredScore& entry, std::string& error) = 0;
    // The best `limit` of the game, best first; nullopt with `error` set on a store failure.
    virtual std::optional<std::vector<StoredScore>> top(std::int64_t gameId, int limit,
                                                        std::string& error) = 0;
    // The player's stored entry, if any (tests and tools).
    virtual std::optional<StoredScore> find(std::int64_t gameId, const std::string& playerId,
                                            std::string& error) = 0;
};

// Opens the store a --db value names: "sqlite:PATH" or "postgresql://..." (a libpq URI; the
// "postgres://" form too). Creates the table when it is missing. nullptr with `error` set
// when the value is malformed or the store cannot be opened.
std::unique_ptr<ScoreStore> openScoreStore(const std::string& location, std::string& error);

std::unique_ptr<ScoreStore> openSqliteStore(const std::string& path, std::string& error);
std::unique_ptr<ScoreStore> openPostgresStore(const std::string& uri, std::string& error);

}  // namespace chessroom::scores
