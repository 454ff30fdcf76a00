// The PostgreSQL back-end through libpq: a pool of connections, one per worker thread that
// needs it at the moment, made as they are needed. The table keeps the order in which each
// best score was reached in a sequence, so ties stay in order across several service
// processes writing to one database. Commits are PostgreSQL's own (synchronous_commit as the
// server has it, on by default).
#include <libpq-fe.h>

#include <memory>
#include <mutex>
#include <vector>

#include "scores/score_store.h"

namespace chessroom::scores {
namespace {

// Several processes may start on an empty database at once: the schema is created under an
// advisory lock, so only one of them creates it.
constexpr const char* kSchema =
    "SELECT pg_advisory_lock(726126);"
    "CREATE SEQUENCE IF NOT EXISTS scores_reached;"
    "CREATE TABLE IF NOT EXISTS scores ("
    " game_id BIGINT NOT NULL,"
    " player_id TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " reached BIGINT NOT NULL DEFAULT nextval('scores_reached'),"
    " PRIMARY KEY (game_id, player_id));"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (game_id, score DESC, reached);"
    "SELECT pg_advisory_unlock(726126);";

constexpr const char* kSubmit =
    "INSERT INTO scores (game_id, player_id, name, score) VALUES ($1::bigint, $2, $3, $4::int)"
    " ON CONFLICT (game_id, player_id) DO UPDATE SET"
    "  name = EXCLUDED.name,"
    "  reached = CASE WHEN EXCLUDED.score > scores.score THEN EXCLUDED.reached"
    "            ELSE scores.reached END,"
    "  score = GREATEST(scores.score, EXCLUDED.score)";
constexpr const char* kTop =
    "SELECT player_id, name, score FROM scores WHERE game_id = $1::bigint"
    " ORDER BY score DESC, reached ASC LIMIT $2::int";
constexpr const char* kFind =
    "SELECT player_id, name, score FROM scores WHERE game_id = $1::bigint AND player_id = $2";

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

std::string errorOf(PGconn* c) {
    std::string text = c ? PQerrorMessage(c) : "out of memory";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

class PostgresStore : public ScoreStore {
  public:
    explicit PostgresStore(std::string uri) : uri_(std::move(uri)) {}

    bool open(std::string& error) {
        Connection c = connect(error);
        if (!c) return false;
        Result r(PQexec(c.get(), kSchema), &PQclear);
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK &&
            PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            error = "cannot set up the score table: " + errorOf(c.get());
            return false;
        }
        release(std::move(c));
        return true;
    }

    bool submit(std::int64_t gameId, const StoredScore& e, std::string& error) override {
        const std::string game = std::to_string(gameId), score = std::to_string(e.score);
        const char* values[4] = {game.c_str(), e.playerId.c_str(), e.name.c_str(), score.c_str()};
        return run(kSubmit, values, 4, PGRES_COMMAND_OK, nullptr, error);
    }

    std::optional<std::vector<StoredScore>> top(std::int64_t gameId, int limit,
                                                std::string& error) override {
        const std::string game = std::to_string(gameId), count = std::to_string(limit);
        const char* values[2] = {game.c_str(), count.c_str()};
        std::vector<StoredScore> rows;
        if (!run(kTop, values, 2, PGRES_TUPLES_OK, &rows, error)) return std::nullopt;
        return rows;
    }

    std::optional<StoredScore> find(std::int64_t gameId, const std::string& playerId,
                                    std::string& error) override {
        const std::string game = std::to_string(gameId);
        const char* values[2] = {game.c_str(), playerId.c_str()};
        std::vector<StoredScore> rows;
        if (!run(kFind, values, 2, PGRES_TUPLES_OK, &rows, error) || rows.empty())
            return std::nullopt;
        return rows.front();
    }

  private:
    Connection connect(std::string& error) {
        Connection c(PQconnectdb(uri_.c_str()), &PQfinish);
        if (!c || PQstatus(c.get()) != CONNECTION_OK) {
            error = "cannot connect to PostgreSQL: " + errorOf(c.get());
            return Connection(nullptr, &PQfinish);
        }
        PQsetClientEncoding(c.get(), "UTF8");
        // "relation already exists, skipping" and the like are not worth a log line.
        PQsetNoticeProcessor(
            c.get(), [](void*, const char*) {}, nullptr);
        return c;
    }

    Connection acquire(std::string& error) {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                Connection c = std::move(idle_.back());
                idle_.pop_back();
                return c;
            }
        }
        return connect(error);
    }

    void release(Connection c) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(c));
    }

    // Runs one statement; a connection that broke is dropped and the statement tried once on
    // a fresh one (a restarted server, an idle connection closed by the network).
    bool run(const char* sql, const char* const* values, int count, ExecStatusType expected,
             std::vector<StoredScore>* rows, std::string& error) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            Connection c = acquire(error);
            if (!c) return false;
            Result r(PQexecParams(c.get(), sql, count, nullptr, values, nullptr, nullptr, 0),
                     &PQclear);
            if (PQresultStatus(r.get()) == expected) {
                if (rows) readRows(r.get(), *rows);
                release(std::move(c));
                return true;
            }
            error = "PostgreSQL: " + errorOf(c.get());
            if (PQstatus(c.get()) == CONNECTION_OK) {
                release(std::move(c));
                return false;  // the statement failed, not the connection
            }
        }
        return false;
    }

    static void readRows(PGresult* r, std::vector<StoredScore>& rows) {
        for (int i = 0; i < PQntuples(r); ++i) {
            const auto text = [&](int col) {
                return std::string(PQgetvalue(r, i, col),
                                   static_cast<size_t>(PQgetlength(r, i, col)));
            };
            rows.push_back({text(0), text(1), std::stoi(text(2))});
        }
    }

    std::string uri_;
    std::mutex mutex_;
    std::vector<Connection> idle_;
};

}  // namespace

std::unique_ptr<ScoreStore> openPostgresStore(const std::string& uri, std::string& error) {
    auto store = std::make_unique<PostgresStore>(uri);
    if (!store->open(error)) return nullptr;
    return store;
}

std::unique_ptr<ScoreStore> openScoreStore(const std::string& location, std::string& error) {
    if (location.rfind("sqlite:", 0) == 0) {
        const std::string path = location.substr(7);
        if (path.empty()) {
            error = "--db sqlite: needs a file path (sqlite:/var/lib/chessroom/scores.db)";
            return nullptr;
        }
        return openSqliteStore(path, error);
    }
    if (location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0)
        return openPostgresStore(location, error);
    error = "--db takes sqlite:PATH or postgresql://...";
    return nullptr;
}

}  // namespace chessroom::scores
