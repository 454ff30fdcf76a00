// The SQLite back-end: one connection shared by the worker threads under a mutex (SQLite
// writes one transaction at a time anyway), WAL journal with synchronous=FULL, so a submit
// that returned is on disk before its answer leaves.
#include <sqlite3.h>

#include <mutex>

#include "scores/score_store.h"

namespace chessroom::scores {
namespace {

// Run at each open, so every statement must tolerate existing tables. The primary key is the
// conflict target of kSubmit's upsert. scores_rank matches the filter and order of kTop, and
// scores_reached lets MAX(reached) be found without a scan of the table.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " game_id INTEGER NOT NULL,"
    " player_id TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " reached INTEGER NOT NULL,"  // order in which the best score was reached
    " PRIMARY KEY (game_id, player_id));"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (game_id, score DESC, reached);"
    "CREATE INDEX IF NOT EXISTS scores_reached ON scores (reached);";

// The best score wins; the name is always the latest; `reached` moves only with a new best.
// In an upsert's SET, bare column names are the stored row's old values.
constexpr const char* kSubmit =
    "INSERT INTO scores (game_id, player_id, name, score, reached)"
    " VALUES (?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(reached), 0) + 1 FROM scores))"
    " ON CONFLICT (game_id, player_id) DO UPDATE SET"
    "  name = excluded.name,"
    "  reached = CASE WHEN excluded.score > score THEN excluded.reached ELSE reached END,"
    "  score = MAX(score, excluded.score)";
// A smaller `reached` wins a tie: if A got 500 with reached 1 and B got 500 with reached 2, A is
// listed first.
constexpr const char* kTop =
    "SELECT player_id, name, score FROM scores WHERE game_id = ?1"
    " ORDER BY score DESC, reached ASC LIMIT ?2";
// Selects the same columns in the same order as kTop, because readRows reads both by position.
constexpr const char* kFind =
    "SELECT player_id, name, score FROM scores WHERE game_id = ?1 AND player_id = ?2";

// The three statements are prepared once and reused by every call, so their bindings and cursor
// are shared state: a call must hold mutex_ from its first reset to its last.
class SqliteStore : public ScoreStore {
  public:
    // Statements go before the connection, since sqlite3_close refuses to close while one is still
    // open. Finalizing a null statement does nothing, so this also works after an open() that
    // stopped halfway.
    ~SqliteStore() override {
        for (sqlite3_stmt* s : {submit_, top_, find_}) sqlite3_finalize(s);
        if (db_) sqlite3_close(db_);
    }

    bool open(const std::string& path, std::string& error) {
        // SQLite usually hands back a handle even when opening fails; it stays in db_, so fail()
        // can read its message and the destructor can close it.
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK)
            return fail("cannot open " + path, error);
        // Another connection may hold the file's lock; calls then retry for up to 5 seconds before
        // they fail as busy. Set first, so that it covers the setup below too.
        sqlite3_busy_timeout(db_, 5000);
        if (!exec("PRAGMA journal_mode=WAL", error) || !exec("PRAGMA synchronous=FULL", error) ||
            !exec(kSchema, error))
            return false;
        // Preparing checks table and column names, so the schema must already exist.
        return prepare(kSubmit, submit_, error) && prepare(kTop, top_, error) &&
               prepare(kFind, find_, error);
    }

    bool submit(std::int64_t gameId, const StoredScore& e, std::string& error) override {
        std::lock_guard lock(mutex_);
        sqlite3_reset(submit_);
        sqlite3_bind_int64(submit_, 1, gameId);
        // The binding stays in the statement after this call, when the entry's text may be gone,
        // so SQLITE_TRANSIENT has SQLite take its own copy.
        sqlite3_bind_text(submit_, 2, e.playerId.data(), static_cast<int>(e.playerId.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(submit_, 3, e.name.data(), static_cast<int>(e.name.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(submit_, 4, e.score);
        // There is no explicit BEGIN, so the statement is its own transaction, and SQLITE_DONE
        // means it has committed.
        const int rc = sqlite3_step(submit_);
        // Reset on failure as well, so the statement holds no lock between calls. It keeps the
        // error of the failed step, which fail() then reads.
        sqlite3_reset(submit_);
        if (rc != SQLITE_DONE) return fail("cannot store the score", error);
        return true;
    }

    std::optional<std::vector<StoredScore>> top(std::int64_t gameId, int limit,
                                                std::string& error) override {
        std::lock_guard lock(mutex_);
        sqlite3_reset(top_);
        sqlite3_bind_int64(top_, 1, gameId);
        sqlite3_bind_int(top_, 2, limit);
        std::vector<StoredScore> rows;
        if (!readRows(top_, rows, error)) return std::nullopt;
        return rows;
    }

    // nullopt stands for both a missing player and a failed read. Only a failure writes `error`,
    // so a caller that must tell them apart passes it in empty.
    std::optional<StoredScore> find(std::int64_t gameId, const std::string& playerId,
                                    std::string& error) override {
        std::lock_guard lock(mutex_);
        sqlite3_reset(find_);
        sqlite3_bind_int64(find_, 1, gameId);
        sqlite3_bind_text(find_, 2, playerId.data(), static_cast<int>(playerId.size()),
                          SQLITE_TRANSIENT);
        std::vector<StoredScore> rows;
        if (!readRows(find_, rows, error) || rows.empty()) return std::nullopt;
        return rows.front();
    }

  private:
    // Returns false in every case, so callers can end with `return fail(...)` or chain it after
    // `||`. A null db_ means SQLite could not even allocate the handle.
    bool fail(const std::string& what, std::string& error) const {
        error = what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    bool exec(const char* sql, std::string& error) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK ||
               fail("cannot set up the score table", error);
    }
    bool prepare(const char* sql, sqlite3_stmt*& out, std::string& error) {
        return sqlite3_prepare_v2(db_, sql, -1, &out, nullptr) == SQLITE_OK ||
               fail("cannot prepare a statement", error);
    }
    // Appends rows until the statement ends. On failure, rows read earlier stay in `rows`, and
    // both callers discard them.
    bool readRows(sqlite3_stmt* s, std::vector<StoredScore>& rows, std::string& error) {
        int rc = 0;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const auto text = [s](int col) {
                // The text is fetched before its byte count because sqlite3_column_text may
                // convert the value, which can change its length. The copy is needed as the
                // pointer does not outlive the next step.
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
                return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, col)));
            };
            rows.push_back({text(0), text(1), sqlite3_column_int(s, 2)});
        }
        sqlite3_reset(s);
        return rc == SQLITE_DONE || fail("cannot read the scores", error);
    }

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* submit_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
};

}  // namespace

// On failure the half-opened store is destroyed on return; the message survives because fail()
// copied it into `error`.
std::unique_ptr<ScoreStore> openSqliteStore(const std::string& path, std::string& error) {
    auto store = std::make_unique<SqliteStore>();
    if (!store->open(path, error)) return nullptr;
    return store;
}

}  // namespace chessroom::scores
