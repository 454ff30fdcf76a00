#include "scores/score_server.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <thread>

#include "scores/http_server.h"

namespace chessroom::scores {
namespace {

HttpResponse toResponse(const Reply& reply) {
    return {reply.status, reply.body};
}

HttpLimits limitsOf(const ServerConfig& c) {
    HttpLimits limits;
    limits.maxBodyBytes = kMaxBodyBytes;
    limits.maxConnectionsPerAddress =
        static_cast<std::size_t>(std::max(1, c.connectionsPerAddress));
    return limits;
}

}  // namespace

struct ScoreServer::Impl {
    ScoreService& service;
    ServerConfig config;
    HttpServer http;
    // Store calls may block (a commit's fsync, a PostgreSQL round trip): they run here, off
    // the I/O thread. Declared after `http`, so it is joined before the server goes.
    boost::asio::thread_pool store;

    Impl(ScoreService& s, ServerConfig c)
        : service(s),
          config(std::move(c)),
          http(limitsOf(config)),
          store(static_cast<std::size_t>(std::max(1, config.threads))) {}

    bool originAllowed(const std::string& origin) const {
        return !origin.empty() &&
               std::find(config.allowedOrigins.begin(), config.allowedOrigins.end(), origin) !=
                   config.allowedOrigins.end();
    }

    // Runs `call` on the store pool and answers with what it returns.
    template <class Call>
    void onStore(HttpResponder respond, Call call) {
        boost::asio::post(store,
                          [respond, call = std::move(call)] { respond(toResponse(call())); });
    }

    void preflight(const HttpRequest& req, HttpResponder respond) const {
        if (!originAllowed(req.header("Origin"))) return respond({403, ""});
        HttpResponse r{204, ""};
        r.headers = {{"Access-Control-Allow-Methods", "GET, POST"},
                     {"Access-Control-Allow-Headers", "Content-Type"},
                     {"Access-Control-Max-Age", "600"}};
        respond(std::move(r));
    }

    void setUp() {
        http.route("POST", kSubmitPath, [this](const HttpRequest& req, HttpResponder respond) {
            onStore(respond, [this, body = req.body] { return service.submit(body); });
        });
        http.route("GET", kListPath, [this](const HttpRequest& req, HttpResponder respond) {
            onStore(respond, [this, id = req.queryValue("id")] { return service.list(id); });
        });
        http.fallback([this](const HttpRequest& req, HttpResponder respond) {
            // Preflight of a cross-origin request from the web build, on any path.
            if (req.method == "OPTIONS") return preflight(req, respond);
            respond({404, "not found\n"});
        });
        http.finishWith([this](const HttpRequest& req, HttpResponse& res) {
            const std::string origin = req.header("Origin");
            if (!originAllowed(origin)) return;
            res.headers.emplace_back("Access-Control-Allow-Origin", origin);
            res.headers.emplace_back("Vary", "Origin");
        });
        if (config.logRequests) {
            http.logWith([](const HttpRequest& req, const HttpResponse& res) {
                // The path without its query; the body (with the key) is never logged.
                serviceLog(req.peer + " " + (req.method.empty() ? "-" : req.method) + " " +
                           (req.path.empty() ? "-" : req.path) + " " + std::to_string(res.status) +
                           " " + std::to_string(res.body.size()) + "B");
            });
        }
    }
};

ScoreServer::ScoreServer(ScoreService& service, ServerConfig config)
    : impl_(std::make_unique<Impl>(service, std::move(config))) {
    impl_->setUp();
}

ScoreServer::~ScoreServer() {
    impl_->store.join();
}

int ScoreServer::bind(std::string& error) {
    return impl_->http.bind(impl_->config.host, impl_->config.port, error);
}

bool ScoreServer::serve() {
    // Parsing and writing take little next to the store calls: a few I/O threads suffice.
    const int io = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u));
    const bool served = impl_->http.serve(io);
    impl_->store.join();
    return served;
}

void ScoreServer::stop() {
    impl_->http.stop();
}

}  // namespace chessroom::scores
