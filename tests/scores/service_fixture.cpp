/*
 * Starts the chessroom-scores program as a child process on a store of its own and gives tests an
 * HTTP client, its log and a way to kill it. A test first asks freshStore for a --db value, and an
 * empty one means skip, with the reason in `why`. SQLite gets a file in the test's folder, while
 * PostgreSQL gets a new database on one server shared by the whole test program. ServiceProcess
 * then forks, runs the program and learns its port from the first line on its stdout, so its
 * constructor blocks until that line or end of file comes.
 */
#include "service_fixture.h"

#include <fcntl.h>
#include <glob.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/http_client.h"

namespace chessroom::scores::testing {
namespace {

// A file that cannot be opened reads as "".
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a command line through the shell, its output appended to `log`; true on exit 0.
bool runLogged(const std::string& command, const std::string& log) {
    // The outer shell opens `log`, not the user that runuser switches to, so the file is written
    // with the test program's own rights.
    return std::system((command + " >>'" + log + "' 2>&1").c_str()) == 0;
}

// The newest installed PostgreSQL's program folder, "" when there is none.
std::string postgresBin() {
    glob_t found{};
    std::string bin;
    if (glob("/usr/lib/postgresql/*/bin/pg_ctl", 0, nullptr, &found) == 0) {
        std::vector<std::string> all(found.gl_pathv, found.gl_pathv + found.gl_pathc);
        // Offset 20 is just past "/usr/lib/postgresql/", so versions compare as numbers: 9 comes
        // before 16, where a text sort would put "9" last.
        std::sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
            return std::atoi(a.c_str() + 20) < std::atoi(b.c_str() + 20);
        });
        bin = std::filesystem::path(all.back()).parent_path().string();
    }
    globfree(&found);
    return bin;
}

}  // namespace

TempFolder::TempFolder() {
    // mkdtemp overwrites the X's in place, so this must be a writable array. On failure path_
    // stays empty and the destructor removes nothing.
    char name[] = "/tmp/chessroom-scores-test-XXXXXX";
    if (mkdtemp(name)) path_ = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

PostgresServer* PostgresServer::shared(std::string& why) {
    static std::unique_ptr<PostgresServer> server;
    static std::string failure;
    // A failed start is remembered in `failure`, so later calls return the same reason at once
    // instead of trying again.
    if (!server && failure.empty()) {
        auto s = std::make_unique<PostgresServer>();
        if (s->start(failure)) server = std::move(s);
    }
    why = failure;
    return server.get();
}

bool PostgresServer::start(std::string& why) {
    bin_ = postgresBin();
    if (bin_.empty()) {
        why = "PostgreSQL is not installed (scripts/install-deps installs postgresql)";
        return false;
    }
    passwd* pg = getpwnam("postgres");
    if (!pg) {
        why = "there is no postgres user to run the server as";
        return false;
    }
    char name[] = "/tmp/chessroom-pg-XXXXXX";
    if (!mkdtemp(name)) {
        why = "cannot make a temporary folder for PostgreSQL";
        return false;
    }
    // Set before the steps that can still fail, so the destructor removes the folder after a
    // failed start too.
    dir_ = name;
    // mkdtemp makes the folder private to its creator, and initdb refuses to run as root, so the
    // postgres user must own it.
    if (chown(dir_.c_str(), pg->pw_uid, pg->pw_gid) != 0) {
        why = "cannot give " + dir_ + " to the postgres user (the tests run as root)";
        return false;
    }
    const std::string log = dir_ + "/setup.log";
    const std::string as = "runuser -u postgres -- ";
    if (!runLogged(as + bin_ + "/initdb -D '" + dir_ +
                       "/data' -A trust -U postgres -E UTF8 "
                       "--locale=C.UTF-8 --no-sync",
                   log)) {
        why = "initdb failed: " + readFile(log);
        return false;
    }
    // Only a Unix socket in the private folder: no TCP port to collide with anyone's.
    if (!runLogged(as + bin_ + "/pg_ctl -D '" + dir_ + "/data' -l '" + dir_ +
                       "/server.log' -w -t 60 -o \"-k '" + dir_ +
                       "' -c listen_addresses='' -c max_connections=200\" start",
                   log)) {
        why = "the PostgreSQL server did not start: " + readFile(dir_ + "/server.log");
        return false;
    }
    running_ = true;
    return true;
}

PostgresServer::~PostgresServer() {
    // Immediate mode skips the clean shutdown, which is fine for data about to be deleted; -w
    // waits for the stop before the folder goes.
    if (running_)
        runLogged("runuser -u postgres -- " + bin_ + "/pg_ctl -D '" + dir_ +
                      "/data' -m immediate -w stop",
                  dir_ + "/setup.log");
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

std::string PostgresServer::newDatabase(std::string& why) {
    const std::string base = "postgresql:///?host=" + dir_ + "&user=postgres";
    // Process id plus counter, such as scores_4242_1 and then scores_4242_2, keeps names distinct
    // on the shared server.
    const std::string name =
        "scores_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    PGconn* c = PQconnectdb(("postgresql:///postgres?host=" + dir_ + "&user=postgres").c_str());
    // A failed connection needs no check of its own: PQexec then gives a null result, whose status
    // is an error. The message must be read before PQfinish frees the connection.
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) why = std::string("cannot create a database: ") + PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    return ok ? "postgresql:///" + name + "?host=" + dir_ + "&user=postgres" : "";
}

std::string freshStore(const std::string& backend, const TempFolder& folder, std::string& why) {
    if (backend == "sqlite") return "sqlite:" + folder.path() + "/scores.db";
    PostgresServer* server = PostgresServer::shared(why);
    return server ? server->newDatabase(why) : "";
}

ServiceProcess::ServiceProcess(const std::string& db, std::vector<std::string> extraArgs,
                               const std::string& key) {
    const std::string keyFile = folder_.path() + "/key";
    // The temporary stream closes at the end of this statement, so the key is on disk before the
    // program starts.
    std::ofstream(keyFile) << key << "\n";
    const std::string program = std::string(CHESSROOM_BINARY_DIR) + "/scores/chessroom-scores";
    std::vector<std::string> args{program, "--listen", "127.0.0.1:0", "--key-file", keyFile,
                                  "--db",  db};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int out[2];
    // Returning here leaves pid_ and port_ at -1: started() is false and the destructor has
    // nothing to stop.
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int err =
            open((folder_.path() + "/stderr.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, STDERR_FILENO);
        close(out[0]);
        std::vector<char*> argv;
        // These pointers lead into `args`, which must stay unchanged until execv.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // _exit skips static destructors. A plain exit in this forked copy would run the one of
        // the shared PostgresServer and stop the server the parent still uses.
        _exit(127);
    }
    // With the parent's write end left open, the read below would never see end of file if the
    // program died before printing its line.
    close(out[1]);
    // The first line says where it listens: "listening on 127.0.0.1:PORT".
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const std::size_t colon = line.rfind(':');
    if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos)
        port_ = std::atoi(line.c_str() + colon + 1);
}

ServiceProcess::~ServiceProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Up to 500 waits of 10 ms give the program about five seconds to end after SIGTERM.
        for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Zero means it still runs. If the loop already reaped it, waitpid returns -1 here and no
        // signal goes to a process id that may have been reused.
        if (waitpid(pid_, &status, WNOHANG) == 0) killHard();
    }
}

void ServiceProcess::killHard() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // Makes a second call and the destructor do nothing. port_ keeps its value, so started() stays
    // true after a kill.
    pid_ = -1;
}

std::unique_ptr<httplib::Client> ServiceProcess::client() const {
    // Each call makes a separate client, so threads can each hold their own connection.
    auto c = std::make_unique<httplib::Client>("127.0.0.1", port_);
    c->set_connection_timeout(5, 0);
    c->set_read_timeout(20, 0);
    c->set_tcp_nodelay(true);  // as the game's libcurl client does
    return c;
}

std::string ServiceProcess::log() const {
    return readFile(folder_.path() + "/stderr.log");
}

std::string submitForm(const std::string& name, int score, const std::string& uid, int game,
                       const std::string& key) {
    return platform::encodeForm({{"secretKey", key},
                                 {"playerName", name},
                                 {"gameScore", std::to_string(score)},
                                 {"gameId", std::to_string(game)},
                                 {"uid", uid}});
}

}  // namespace chessroom::scores::testing
