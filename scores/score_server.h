// The score service over HTTP (HttpServer, http_server.h): the two paths of ScoreService,
// 404 for any other, a body limit of 4 KiB, CORS headers for the configured origins (so the
// game's web build can call it from a page served elsewhere), and one log line per request
// that names the peer, method, path, status and answer size, never the body. The store calls
// run on a pool of their own, so a slow store never holds up the connections.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scores/score_service.h"

namespace chessroom::scores {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port
    std::vector<std::string> allowedOrigins;
    int threads = 8;                 // for the store calls
    int connectionsPerAddress = 64;  // open at once from one client address
    bool logRequests = true;
};

class ScoreServer {
  public:
    ScoreServer(ScoreService& service, ServerConfig config);
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    // Binds the address; the port it got (the chosen one for port 0), or -1 with `error` set.
    int bind(std::string& error);
    // Serves until stop(); false when it could not start.
    bool serve();
    // From any thread: ends serve() once the answers in progress are out.
    void stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace chessroom::scores
