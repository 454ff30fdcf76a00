// chessroom-scores: the game's online high-score service.
//
//   chessroom-scores --key-file FILE [--listen ADDR:PORT] [--db sqlite:PATH|postgresql://...]
//                    [--allow-origin ORIGIN]... [--rate-limit N/SECONDS] [--threads N]
//                    [--connections-per-address N]
//
// The shared key comes from --key-file or the environment (CHESSROOM_SCORES_KEY), never
// from the command line, where any user of the machine could read it. Once listening, the
// program prints "listening on ADDR:PORT" (the port it got for port 0) on stdout. SIGINT and
// SIGTERM stop it after the requests in progress.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "scores/score_server.h"
#include "scores/score_service.h"
#include "scores/score_store.h"

namespace {

using namespace chessroom::scores;

struct Options {
    ServerConfig server;
    ServiceConfig service;
    std::string db = "sqlite:chessroom-scores.db";
    std::string keyFile;
};

constexpr const char* kUsage =
    "usage: chessroom-scores --key-file FILE [--listen ADDR:PORT] [--db "
    "sqlite:PATH|postgresql://...]\n"
    "                        [--allow-origin ORIGIN]... [--rate-limit N/SECONDS] [--threads N]\n"
    "                        [--connections-per-address N]\n"
    "The key may also come from the environment variable CHESSROOM_SCORES_KEY.\n";

bool parseListen(const std::string& text, ServerConfig& out) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string host = text.substr(0, colon);
    if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    char* end = nullptr;
    const long port = std::strtol(text.c_str() + colon + 1, &end, 10);
    if (*end != '\0' || port < 0 || port > 65535 || colon + 1 == text.size()) return false;
    out.host = host;
    out.port = static_cast<int>(port);
    return true;
}

bool parseRate(const std::string& text, ServiceConfig& out) {
    int count = 0;
    double seconds = 0;
    char slash = 0;
    std::istringstream in(text);
    if (!(in >> count >> slash >> seconds) || slash != '/' || count < 1 || seconds <= 0)
        return false;
    out.submitsPerPlayer = count;
    out.rateWindowSeconds = seconds;
    return true;
}

// "" when the options are fine, else what is wrong.
std::string parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") return "help";
        if (arg == "--key" || arg.rfind("--key=", 0) == 0 || arg == "--secret")
            return "the key never goes on the command line (others can read it there); use "
                   "--key-file FILE or CHESSROOM_SCORES_KEY";
        if (!(v = value())) return arg + " needs a value";
        if (arg == "--listen") {
            if (!parseListen(v, o.server)) return "--listen takes ADDR:PORT (127.0.0.1:8080)";
        } else if (arg == "--db") {
            o.db = v;
        } else if (arg == "--key-file") {
            o.keyFile = v;
        } else if (arg == "--allow-origin") {
            o.server.allowedOrigins.emplace_back(v);
        } else if (arg == "--rate-limit") {
            if (!parseRate(v, o.service)) return "--rate-limit takes N/SECONDS (30/60)";
        } else if (arg == "--threads") {
            o.server.threads = std::atoi(v);
            if (o.server.threads < 1 || o.server.threads > 1024) return "--threads takes 1 to 1024";
        } else if (arg == "--connections-per-address") {
            o.server.connectionsPerAddress = std::atoi(v);
            if (o.server.connectionsPerAddress < 1 || o.server.connectionsPerAddress > 100000)
                return "--connections-per-address takes 1 to 100000";
        } else {
            return "unknown option " + arg;
        }
    }
    return "";
}

// The key: the key file's first line, or the environment's value.
std::string readKey(const Options& o, std::string& error) {
    std::string key;
    if (!o.keyFile.empty()) {
        std::ifstream in(o.keyFile);
        if (!in || !std::getline(in, key)) {
            error = "cannot read the key file " + o.keyFile;
            return "";
        }
        if (!key.empty() && key.back() == '\r') key.pop_back();
    } else if (const char* env = std::getenv("CHESSROOM_SCORES_KEY")) {
        key = env;
    }
    if (key.empty()) error = "no key: give --key-file FILE or set CHESSROOM_SCORES_KEY";
    return key;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const std::string problem = parseOptions(argc, argv, o); !problem.empty()) {
        if (problem == "help") {
            std::cout << kUsage;
            return 0;
        }
        std::cerr << "chessroom-scores: " << problem << "\n" << kUsage;
        return 2;
    }
    std::string error;
    o.service.secretKey = readKey(o, error);
    if (!error.empty()) {
        std::cerr << "chessroom-scores: " << error << "\n";
        return 2;
    }
    std::unique_ptr<ScoreStore> store = openScoreStore(o.db, error);
    if (!store) {
        std::cerr << "chessroom-scores: " << error << "\n";
        return 1;
    }
    // SIGINT and SIGTERM are taken by one waiting thread, which stops the server; the
    // store threads inherit the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    ScoreService service(*store, o.service);
    ScoreServer server(service, o.server);
    const int port = server.bind(error);
    if (port < 0) {
        std::cerr << "chessroom-scores: " << error << "\n";
        return 1;
    }
    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    std::cout << "listening on " << o.server.host << ":" << port << std::endl;
    const bool served = server.serve();
    // The stopper waits for a signal; after a failed serve() send it one to end it.
    if (!served) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
