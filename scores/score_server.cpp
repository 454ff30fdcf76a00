#include "scores/score_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace chessroom::scores {
namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";

}  // namespace

struct ScoreServer::Impl {
    ScoreService& service;
    ServerConfig config;
    httplib::Server server;

    Impl(ScoreService& s, ServerConfig c) : service(s), config(std::move(c)) {}

    bool originAllowed(const std::string& origin) const {
        return !origin.empty() && std::find(config.allowedOrigins.begin(),
                                            config.allowedOrigins.end(),
                                            origin) != config.allowedOrigins.end();
    }

    void addCors(const httplib::Request& req, httplib::Response& res) const {
        const std::string origin = req.get_header_value("Origin");
        if (!originAllowed(origin)) return;
        res.set_header("Access-Control-Allow-Origin", origin);
        res.set_header("Vary", "Origin");
    }

    static void answer(httplib::Response& res, const Reply& reply) {
        res.status = reply.status;
        res.set_content(reply.body, kTextType);
    }

    void setUp() {
        const int threads = std::max(1, config.threads);
        server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        server.set_payload_max_length(kMaxBodyBytes);
        // Small answers go out at once instead of waiting for the peer's delayed ACK.
        server.set_tcp_nodelay(true);
        server.set_read_timeout(5, 0);
        server.set_write_timeout(5, 0);
        server.Post(kSubmitPath, [this](const httplib::Request& req, httplib::Response& res) {
            answer(res, service.submit(req.body));
        });
        server.Get(kListPath, [this](const httplib::Request& req, httplib::Response& res) {
            answer(res, service.list(req.get_param_value("id")));
        });
        // Preflight of a cross-origin request from the web build.
        server.Options(".*", [this](const httplib::Request& req, httplib::Response& res) {
            if (!originAllowed(req.get_header_value("Origin"))) {
                res.status = 403;
                return;
            }
            res.status = 204;
            res.set_header("Access-Control-Allow-Methods", "GET, POST");
            res.set_header("Access-Control-Allow-Headers", "Content-Type");
            res.set_header("Access-Control-Max-Age", "600");
        });
        server.set_post_routing_handler(
            [this](const httplib::Request& req, httplib::Response& res) { addCors(req, res); });
        server.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (res.body.empty()) {
                res.set_content(res.status == 404   ? "not found\n"
                                : res.status == 413 ? "the form is too long\n"
                                                    : "bad request\n",
                                kTextType);
            }
            addCors(req, res);
        });
        if (config.logRequests) {
            server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
                // The path without its query; the body (with the key) is never logged.
                serviceLog(req.remote_addr + " " + req.method + " " + req.path + " " +
                           std::to_string(res.status) + " " + std::to_string(res.body.size()) +
                           "B");
            });
        }
    }
};

ScoreServer::ScoreServer(ScoreService& service, ServerConfig config)
    : impl_(std::make_unique<Impl>(service, std::move(config))) {
    impl_->setUp();
}

ScoreServer::~ScoreServer() = default;

int ScoreServer::bind(std::string& error) {
    const ServerConfig& c = impl_->config;
    int port = -1;
    if (c.port == 0) {
        port = impl_->server.bind_to_any_port(c.host);
    } else if (impl_->server.bind_to_port(c.host, c.port)) {
        port = c.port;
    }
    if (port <= 0) {
        error = "cannot listen on " + c.host + ":" + std::to_string(c.port) +
                " (address in use or not on this machine?)";
        return -1;
    }
    return port;
}

bool ScoreServer::serve() {
    return impl_->server.listen_after_bind();
}

void ScoreServer::stop() {
    impl_->server.stop();
}

}  // namespace chessroom::scores
