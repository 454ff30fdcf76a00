// Runs the real chessroom-scores program for a test: on 127.0.0.1 with a port the OS picks,
// a key file in a private temporary folder, and the back-end a test names. For PostgreSQL
// the fixture starts a private server of its own in a temporary folder (initdb and pg_ctl as
// the "postgres" user through runuser, a Unix socket only, no TCP port), stopped and removed
// when the test program ends; where that cannot start, the tests say why and skip.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

namespace chessroom::scores::testing {

inline constexpr const char* kTestKey = "k3y-for-tests-only";
inline constexpr int kGame = 26;

// A temporary folder removed with everything in it when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A PostgreSQL server of the test program's own; started on first use.
class PostgresServer {
  public:
    // nullptr, with the reason in `why`, when no server could be started here.
    static PostgresServer* shared(std::string& why);
    ~PostgresServer();
    // A libpq URI of a fresh, empty database on the server.
    std::string newDatabase(std::string& why);

  private:
    bool start(std::string& why);
    std::string bin_, dir_;
    bool running_ = false;
    int databases_ = 0;
};

// The --db value of a fresh store for a back-end ("sqlite" or "postgresql"); "" with the
// reason in `why` when that back-end cannot run here.
std::string freshStore(const std::string& backend, const TempFolder& folder, std::string& why);

class ServiceProcess {
  public:
    // Starts the program; check started() (and log()) before use.
    ServiceProcess(const std::string& db, std::vector<std::string> extraArgs = {},
                   const std::string& key = kTestKey);
    ~ServiceProcess();
    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::unique_ptr<httplib::Client> client() const;
    void killHard();  // SIGKILL, then reaps the process
    // Everything the program wrote on stderr so far (its request log).
    std::string log() const;

  private:
    TempFolder folder_;
    pid_t pid_ = -1;
    int port_ = -1;
};

// The submit form of one score, as the game sends it.
std::string submitForm(const std::string& name, int score, const std::string& uid, int game = kGame,
                       const std::string& key = kTestKey);

}  // namespace chessroom::scores::testing
