// An HTTP/1.1 server on Boost.Beast over Asio: a few I/O threads hold every connection, however
// many are idle or slow, and no connection has a thread of its own.
//
// Each connection reads one request at a time: bytes a client pipelines after it wait in the
// connection's buffer until the answer before them is written, so answers go out in order.
// A request is bounded while it arrives, before any of it is handed on:
//   - a deadline for the whole request, head and body together (an idle kept-alive
//     connection is closed at it without a word; one that sent part of a request gets 408);
//   - the head's size and its number of fields (431);
//   - the body's size, also while a chunked body streams in (413);
//   - a malformed head or length, a negative or overflowing Content-Length among them (400).
// Connections are capped per peer address: a newcomer over the cap takes the place of that
// address's oldest connection still waiting for a request, or is closed when every one of
// them is being answered. The total is capped too.
//
// Routes are added by method and path. A handler runs on an I/O thread (several may run at
// once, for different connections) and must not block:
// it answers through its HttpResponder at once, or hands the responder to other threads (a
// store pool, a later event) and answers from there, whenever it is ready.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chessroom::scores {

struct HttpRequest {
    std::string method;  // as sent: "GET", "POST", ...
    std::string path;    // percent-decoded, without the query
    std::string query;   // after '?', as sent
    std::string body;
    std::string peer;  // the client's address
    std::vector<std::pair<std::string, std::string>> headers;
    // The first field of that name (any case), "" when there is none.
    std::string header(std::string_view name) const;
    // The first query value of that name, decoded; "" when absent or malformed.
    std::string queryValue(std::string_view name) const;
};

struct HttpResponse {
    HttpResponse(int s = 200, std::string b = "") : status(s), body(std::move(b)) {}
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpExchange;

// Answers one request. Copies share the one answer: the first call counts, later ones are
// ignored. Callable from any thread. A request whose every responder is dropped unanswered
// gets a 500.
class HttpResponder {
  public:
    explicit HttpResponder(std::shared_ptr<HttpExchange> exchange)
        : exchange_(std::move(exchange)) {}
    void operator()(HttpResponse response) const;

  private:
    std::shared_ptr<HttpExchange> exchange_;
};

using HttpHandler = std::function<void(const HttpRequest&, HttpResponder)>;

struct HttpLimits {
    std::size_t maxHeaderBytes = 8 * 1024;
    std::size_t maxHeaderFields = 64;
    std::size_t maxBodyBytes = 4096;
    std::chrono::milliseconds requestDeadline{5000};  // head and body, from the first wait
    std::chrono::milliseconds writeDeadline{5000};
    std::size_t maxConnectionsPerAddress = 64;
    std::size_t maxConnections = 10000;
};

class HttpServer {
  public:
    explicit HttpServer(HttpLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Before serve(). "*" as the method takes every method on that path.
    void route(std::string method, std::string path, HttpHandler handler);
    // Answers requests no route takes (default: 404 "not found").
    void fallback(HttpHandler handler);
    // Sees every answer just before it is written, the server's own error answers too (with
    // what was read of the request): for headers every answer carries.
    void finishWith(std::function<void(const HttpRequest&, HttpResponse&)> finisher);
    // Called once per answer written (on an I/O thread).
    void logWith(std::function<void(const HttpRequest&, const HttpResponse&)> logger);

    // Binds the address; the port it got (the chosen one for port 0), or -1 with `error` set.
    int bind(const std::string& host, int port, std::string& error);
    // Serves on the calling thread and `threads` - 1 more until stop(); false when bind() did
    // not succeed.
    bool serve(int threads = 1);
    // From any thread: stops accepting, closes connections waiting for a request, lets the
    // answers in progress go out, then ends serve().
    void stop();

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace chessroom::scores
