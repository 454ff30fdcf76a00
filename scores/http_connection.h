// One client connection of HttpServer (http_server.h), and what it needs from the server. Only
// http_server.cpp and http_connection.cpp include this. The I/O threads share one io_context;
// each connection's work runs on a strand of its own, so a connection is never used from two
// threads at once; the table of connections has a mutex.
#pragma once

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "scores/http_server.h"

namespace chessroom::scores::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

class HttpConnection;

// The server's side of its connections: routes, limits, and the table of open connections.
struct ServerCore {
    struct Route {
        std::string method, path;
        HttpHandler handler;
    };
    explicit ServerCore(HttpLimits l) : limits(l) {}

    // The handler of a request: its route's, else the fallback.
    const HttpHandler& handlerFor(const HttpRequest& request) const;
    // Registers a new connection; false when it may not stay (the caller closes it). May close
    // the peer's oldest waiting connection to make room.
    bool admit(const std::shared_ptr<HttpConnection>& connection);
    void forget(const HttpConnection* connection);
    // Closes every connection waiting for a request; the others close after their answer.
    void closeIdle();

    HttpLimits limits;
    asio::io_context io;
    std::vector<Route> routes;  // fixed once serving
    HttpHandler fallback;
    std::function<void(const HttpRequest&, HttpResponse&)> finisher;
    std::function<void(const HttpRequest&, const HttpResponse&)> logger;
    std::atomic<bool> stopping{false};

  private:
    struct Entry {
        const HttpConnection* connection;
        std::weak_ptr<HttpConnection> owner;
    };
    std::mutex mutex_;
    std::map<std::string, std::list<Entry>> byPeer_;
    std::size_t open_ = 0;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    HttpConnection(tcp::socket socket, ServerCore& core, std::string peer);
    ~HttpConnection() { close(); }
    void start();
    // Reading a request (or waiting for the next one): the state a connection may be closed
    // in without losing an answer. Any thread.
    bool waitingForRequest() const { return state_ == State::Reading && !closed_; }
    const std::string& peer() const { return peer_; }
    asio::any_io_executor executor() { return socket_.get_executor(); }
    // On the connection's strand only; closeSoon() from anywhere.
    void close();
    void closeSoon();
    // Writes the answer to the request being handled (I/O thread only).
    void respond(HttpResponse response);

  private:
    enum class State { Reading, Handling, Writing, Draining };
    void readRequest();
    void onHeader(beast::error_code ec);
    void readBody();
    void onBody(beast::error_code ec);
    void onReadFailed(beast::error_code ec);
    void answerError(int status, const char* text);
    void onWritten(beast::error_code ec);
    void drainThenClose();
    void armTimer(std::chrono::milliseconds after);
    void takeHead();

    tcp::socket socket_;
    ServerCore& core_;
    std::string peer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::string_body>> reply_;
    HttpRequest request_;
    asio::steady_timer timer_;
    unsigned timerGeneration_ = 0;
    bool timedOut_ = false;
    bool keepAlive_ = false;
    std::atomic<bool> closed_{false};
    std::atomic<State> state_{State::Reading};
};

}  // namespace chessroom::scores::detail

namespace chessroom::scores {

// A request handed to a handler, until it is answered.
struct HttpExchange {
    HttpExchange(std::shared_ptr<detail::HttpConnection> c, detail::asio::io_context& io)
        : connection(std::move(c)), work(io.get_executor()) {}
    ~HttpExchange();
    void answer(HttpResponse response);

    std::shared_ptr<detail::HttpConnection> connection;
    // Keeps the I/O loop running (serve() from returning) while the answer is out.
    detail::asio::executor_work_guard<detail::asio::io_context::executor_type> work;
    std::atomic<bool> answered{false};
};

}  // namespace chessroom::scores
