/*
 * Accepts TCP connections, caps them per peer address and in total, and picks the handler for each
 * request; reading and writing happen in HttpConnection. The calling order is routes and hooks
 * first, then bind(), then serve(), which blocks until stop() has let the remaining work finish.
 * One accept is outstanding at a time on the acceptor's strand, and its handler admits the new
 * connection, starts it on a strand of its own and accepts again. Connections on different strands
 * share the table, so it is locked. Pending handlers hold a shared_ptr to the server's state,
 * which can therefore outlive the HttpServer object.
 */
#include "scores/http_server.h"

#include <map>
#include <thread>

#include "scores/http_connection.h"
#include "scores/score_service.h"

namespace chessroom::scores {

using namespace detail;

namespace {

// After a failed accept (out of file descriptors, say) the next one waits this long, so the
// loop does not spin while nothing can be accepted.
constexpr std::chrono::milliseconds kAcceptRetry{50};

bool sameName(std::string_view a, std::string_view b) {
    return beast::iequals(a, b);
}

}  // namespace

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (sameName(n, name)) return v;
    return "";
}

// Parses the whole query again on each call, so a malformed part makes every name come back as "",
// even one that is well formed.
std::string HttpRequest::queryValue(std::string_view name) const {
    std::map<std::string, std::string> fields;
    if (!parseForm(query, fields)) return "";
    const auto it = fields.find(std::string(name));
    return it == fields.end() ? "" : it->second;
}

void HttpResponder::operator()(HttpResponse response) const {
    if (exchange_) exchange_->answer(std::move(response));
}

// ---- the table of open connections (I/O thread only)

const HttpHandler& ServerCore::handlerFor(const HttpRequest& request) const {
    // The first match in order of registration wins: with "*" on /a added before "GET" on /a, GET
    // /a goes to the "*" handler. No lock is taken, which is why routes must not change while
    // serving.
    for (const Route& r : routes)
        if (r.path == request.path && (r.method == "*" || r.method == request.method))
            return r.handler;
    return fallback;
}

bool ServerCore::admit(const std::shared_ptr<HttpConnection>& connection) {
    // Declared outside the locked block so that the victim is closed, and this reference to it
    // dropped, after mutex_ is released; forget() takes the same mutex, which is not recursive.
    std::shared_ptr<HttpConnection> victim;
    {
        const std::lock_guard lock(mutex_);
        // The total is checked before any eviction, so a full server refuses a newcomer even if
        // its peer has a waiting connection that could make room.
        if (stopping || open_ >= limits.maxConnections) return false;
        auto& mine = byPeer_[connection->peer()];
        if (mine.size() >= limits.maxConnectionsPerAddress) {
            // The oldest of the peer's connections that is only waiting makes room; when every
            // one is being answered, the newcomer is turned away.
            for (auto it = mine.begin(); it != mine.end() && !victim; ++it) {
                auto c = it->owner.lock();
                if (c && c->waitingForRequest()) {
                    victim = std::move(c);
                    mine.erase(it);
                    --open_;
                    break;
                }
            }
            if (!victim) return false;
        }
        // Appending keeps each list in order of admission, which is what makes the search above
        // find the oldest first. At a cap of 64, an eviction leaves 63 entries and this makes 64
        // again, with open_ unchanged overall.
        mine.push_back({connection.get(), connection});
        ++open_;
    }
    if (victim) victim->closeSoon();  // its forget() finds it gone already
    return true;
}

void ServerCore::forget(const HttpConnection* connection) {
    const std::lock_guard lock(mutex_);
    const auto it = byPeer_.find(connection->peer());
    if (it == byPeer_.end()) return;
    auto& list = it->second;
    // Matches by raw pointer, which still works when the weak_ptr can no longer be locked. open_
    // drops only when an entry is found, so a connection that was evicted or refused is not
    // counted down twice.
    for (auto c = list.begin(); c != list.end(); ++c) {
        if (c->connection == connection) {
            list.erase(c);
            --open_;
            break;
        }
    }
    // Drops the peer's empty list, or the map would keep an entry for every address ever seen.
    if (list.empty()) byPeer_.erase(it);
}

void ServerCore::closeIdle() {
    // Collected under the lock and closed after it; the shared_ptrs keep the connections alive in
    // between.
    std::vector<std::shared_ptr<HttpConnection>> idle;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [peer, list] : byPeer_)
            for (const Entry& e : list)
                if (auto c = e.owner.lock(); c && c->waitingForRequest()) idle.push_back(c);
    }
    for (const auto& c : idle) c->closeSoon();
}

// ---- the server

struct HttpServer::Impl : std::enable_shared_from_this<HttpServer::Impl> {
    explicit Impl(HttpLimits limits)
        : core(limits), strand(asio::make_strand(core.io)), acceptor(strand), retry(strand) {
        core.fallback = [](const HttpRequest&, HttpResponder respond) {
            respond({404, "not found\n"});
        };
    }

    void accept() {
        // Each connection gets a strand of its own: its handlers never run at once.
        acceptor.async_accept(asio::make_strand(core.io),
                              [self = shared_from_this()](beast::error_code ec, tcp::socket s) {
                                  // Tested before ec: closing the acceptor completes the pending
                                  // accept with an error, which must end the chain here instead of
                                  // starting a retry.
                                  if (!self->acceptor.is_open()) return;
                                  if (ec) {
                                      self->retry.expires_after(kAcceptRetry);
                                      self->retry.async_wait([self](beast::error_code e) {
                                          if (!e) self->accept();
                                      });
                                      return;
                                  }
                                  beast::error_code addressError;
                                  const auto remote = s.remote_endpoint(addressError);
                                  // A peer that has already gone has no remote address; its socket
                                  // is dropped and accepting goes on.
                                  if (!addressError) {
                                      auto c = std::make_shared<HttpConnection>(
                                          std::move(s), self->core, remote.address().to_string());
                                      // When refused, c is the last owner and its destructor
                                      // closes the connection. Otherwise start() is posted, so
                                      // that it runs on the connection's strand and not on the
                                      // acceptor's.
                                      if (self->core.admit(c))
                                          asio::post(c->executor(), [c] { c->start(); });
                                  }
                                  self->accept();
                              });
    }

    // Declared first because the strand, acceptor and timer are built on its io_context and must
    // be destroyed before it.
    ServerCore core;
    asio::strand<asio::io_context::executor_type> strand;  // the acceptor's
    tcp::acceptor acceptor;
    asio::steady_timer retry;
    bool bound = false;
};

HttpServer::HttpServer(HttpLimits limits) : impl_(std::make_shared<Impl>(limits)) {}

HttpServer::~HttpServer() {
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
}

void HttpServer::route(std::string method, std::string path, HttpHandler handler) {
    impl_->core.routes.push_back({std::move(method), std::move(path), std::move(handler)});
}

void HttpServer::fallback(HttpHandler handler) {
    impl_->core.fallback = std::move(handler);
}

void HttpServer::finishWith(std::function<void(const HttpRequest&, HttpResponse&)> finisher) {
    impl_->core.finisher = std::move(finisher);
}

void HttpServer::logWith(std::function<void(const HttpRequest&, const HttpResponse&)> logger) {
    impl_->core.logger = std::move(logger);
}

int HttpServer::bind(const std::string& host, int port, std::string& error) {
    const std::string where = host + ":" + std::to_string(port);
    beast::error_code ec;
    tcp::resolver resolver(impl_->core.io);
    const auto found = resolver.resolve(host, std::to_string(port), ec);
    if (ec || found.empty()) {
        error = "cannot listen on " + where + " (" + ec.message() + ")";
        return -1;
    }
    // Only the first resolved address is used, so a host name with several addresses listens on
    // one of them.
    const tcp::endpoint endpoint = found.begin()->endpoint();
    tcp::acceptor& a = impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    // Lets a restarted server bind while old connections on the port are still in TIME_WAIT. Each
    // step runs only if the one before succeeded, so ec keeps the first failure.
    if (!ec) a.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) a.bind(endpoint, ec);
    if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        beast::error_code ignored;
        a.close(ignored);
        error = "cannot listen on " + where + " (address in use or not on this machine?)";
        return -1;
    }
    impl_->bound = true;
    return a.local_endpoint().port();
}

bool HttpServer::serve(int threads) {
    if (!impl_->bound) return false;
    // Queued before run(), which would return at once if the io_context had no work.
    asio::post(impl_->strand, [impl = impl_] { impl->accept(); });
    std::vector<std::thread> more;
    // Counts from 1 because the calling thread serves too: 4 threads means 3 started here, and 1
    // means none.
    for (int i = 1; i < threads; ++i) more.emplace_back([this] { impl_->core.io.run(); });
    impl_->core.io.run();
    for (std::thread& t : more) t.join();
    return true;
}

void HttpServer::stop() {
    // Posted to the acceptor's strand, so closing never overlaps an accept handler, whichever
    // thread calls stop().
    asio::post(impl_->strand, [impl = impl_] {
        impl->core.stopping = true;
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        // Without this a pending retry would keep run() going until its wait ended.
        impl->retry.cancel();
        impl->core.closeIdle();
    });
}

}  // namespace chessroom::scores
