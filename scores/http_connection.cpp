/*
 * Serves one client connection as a chain of asynchronous steps: read the head, read the body,
 * hand the request to a handler, write the answer, then read again or drain and close. The state,
 * the parser, the reply and a single timer are shared by the steps, and each pending operation
 * holds a shared pointer that keeps the connection alive. A handler answers through an exchange,
 * which posts the answer back to the connection and lets only the first one through. Errors found
 * while reading take the same answering path, but end the connection afterwards.
 */
#include "scores/http_connection.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace chessroom::scores::detail {
namespace {

// Most a connection's read buffer holds: a head at its limit and what a client pipelined
// behind it.
constexpr std::size_t kReadBufferBytes = 64 * 1024;
// After an error answer the rest of what the client sends is read and dropped for a while, so
// the close does not reset the connection before the client has read the answer.
constexpr std::chrono::milliseconds kDrainTime{1000};
// Bounds the drain by volume as kDrainTime bounds it by time; at 4096 bytes a read it is used up
// after 256 full reads.
constexpr std::size_t kDrainBytes = 1024 * 1024;

// Gives 0 to 15, or -1 for a character that is no hex digit, which decodePath turns into a
// failure.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path's percent escapes decoded ('+' stays); false for a malformed escape.
bool decodePath(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" fails here, while "%41" passes and gives 4 *
        // 16 + 1 = 65, the letter A.
        if (i + 2 >= in.size()) return false;
        const int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own increment steps past the last of them.
        i += 2;
    }
    return true;
}

}  // namespace

// The timer is built from socket_'s executor, not from the moved-from parameter, so socket_ has to
// stay declared before timer_ in the class.
HttpConnection::HttpConnection(tcp::socket socket, ServerCore& core, std::string peer)
    : socket_(std::move(socket)),
      core_(core),
      peer_(std::move(peer)),
      buffer_(kReadBufferBytes),
      timer_(socket_.get_executor()) {}

void HttpConnection::start() {
    beast::error_code ignored;
    // Small answers go out at once instead of waiting for the peer's delayed ACK.
    socket_.set_option(tcp::no_delay(true), ignored);
    readRequest();
}

// One timer serves reading, writing and draining, and arming it replaces the previous deadline.
// Cancelling cannot recall an expiry that is already queued, so each wait remembers its generation
// and does nothing once the number has moved on.
void HttpConnection::armTimer(std::chrono::milliseconds after) {
    const unsigned generation = ++timerGeneration_;
    timedOut_ = false;
    timer_.expires_after(after);
    timer_.async_wait([self = shared_from_this(), generation](beast::error_code ec) {
        if (ec || generation != self->timerGeneration_ || self->closed_) return;
        // The flag is set before the cancel, so that the aborted operation's handler can tell a
        // deadline from another abort.
        self->timedOut_ = true;
        beast::error_code ignored;
        self->socket_.cancel(ignored);
    });
}

void HttpConnection::readRequest() {
    if (closed_) return;
    if (core_.stopping) return close();
    state_ = State::Reading;
    // Request and parser start afresh for each request, but buffer_ is kept: it may already hold
    // the start of a pipelined one.
    request_ = HttpRequest{};
    request_.peer = peer_;
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(core_.limits.maxHeaderBytes));
    parser_->body_limit(core_.limits.maxBodyBytes);
    // One deadline for the whole request, head and body: trickling bytes does not extend it.
    armTimer(core_.limits.requestDeadline);
    http::async_read_header(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
}

// What the head says, kept for the handler and for the server's own error answers.
void HttpConnection::takeHead() {
    const auto& head = parser_->get();
    request_.method = std::string(head.method_string());
    const std::string_view target = head.target();
    const std::size_t question = target.find('?');
    // The target is split at "?" before decoding, so an escaped "%3F" stays part of the path.
    // "/top%20ten?n=5" gives the path "/top ten" and the undecoded query "n=5". A malformed escape
    // leaves the path empty, which onHeader answers with 400.
    if (!decodePath(target.substr(0, question), request_.path)) request_.path.clear();
    if (question != std::string_view::npos)
        request_.query = std::string(target.substr(question + 1));
    for (const auto& field : head)
        request_.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
}

void HttpConnection::onHeader(beast::error_code ec) {
    if (closed_) return;
    if (ec) return onReadFailed(ec);
    // Taken before the checks below, so that the finisher and the logger see the request even when
    // it is refused.
    takeHead();
    const auto& head = parser_->get();
    if (static_cast<std::size_t>(std::distance(head.begin(), head.end())) >
        core_.limits.maxHeaderFields)
        return answerError(431, "too many header fields");
    if (request_.path.empty()) return answerError(400, "bad request");
    if (beast::iequals(head[http::field::expect], "100-continue")) {
        // Static because the buffer only refers to the text, which must outlive the asynchronous
        // write. The body is read once that write has finished.
        static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        asio::async_write(socket_, asio::buffer(kContinue),
                          [self = shared_from_this()](beast::error_code e, std::size_t) {
                              if (self->closed_) return;
                              if (e) return self->close();
                              self->readBody();
                          });
        return;
    }
    readBody();
}

void HttpConnection::readBody() {
    http::async_read(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onBody(ec); });
}

void HttpConnection::onBody(beast::error_code ec) {
    if (closed_) return;
    if (ec) return onReadFailed(ec);
    // Disarms the request deadline: if an expiry armed as generation 1 is already queued, it now
    // finds 2 and leaves the handler's time alone.
    ++timerGeneration_;
    timer_.cancel();
    state_ = State::Handling;
    // Read from the parser before it is reset; the body is moved out for the same reason.
    keepAlive_ = parser_->get().keep_alive();
    request_.body = std::move(parser_->get().body());
    parser_.reset();
    auto exchange = std::make_shared<HttpExchange>(shared_from_this(), core_.io);
    try {
        core_.handlerFor(request_)(request_, HttpResponder(exchange));
    } catch (const std::exception&) {
        // Does nothing if the handler had already answered before it threw, since the exchange
        // takes one answer.
        exchange->answer({500, "the server failed on this request\n"});
    }
}

void HttpConnection::onReadFailed(beast::error_code ec) {
    // Tells a request cut short from a connection on which nothing arrived; bytes still waiting in
    // the buffer count as begun.
    const bool begun = (parser_ && parser_->got_some()) || buffer_.size() > 0;
    // Tested first because a deadline shows up as operation_aborted, which further down would
    // close without an answer.
    if (timedOut_) {
        if (begun) return answerError(408, "the request took too long");
        return close();  // an idle kept-alive connection
    }
    if (ec == http::error::body_limit) return answerError(413, "the form is too long");
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
        return answerError(431, "the request head is too large");
    if (ec == http::error::end_of_stream || ec == asio::error::eof ||
        ec == asio::error::connection_reset || ec == asio::error::operation_aborted ||
        ec == http::error::partial_message)
        return close();
    answerError(400, "bad request");
}

void HttpConnection::answerError(int status, const char* text) {
    // After a failed or refused read the next request's start in the stream is not known, so the
    // connection cannot be reused.
    keepAlive_ = false;
    state_ = State::Handling;
    respond({status, std::string(text) + "\n"});
}

void HttpConnection::respond(HttpResponse response) {
    // Only the Handling state accepts an answer, so a late or second one is dropped instead of
    // starting another write over reply_.
    if (closed_ || state_ != State::Handling) return;
    // The finisher runs before the logger, so the logger gets the response as the finisher left
    // it.
    if (core_.finisher) core_.finisher(request_, response);
    if (core_.logger) core_.logger(request_, response);
    const bool closing = !keepAlive_ || core_.stopping;
    reply_.emplace(static_cast<http::status>(response.status), 11);
    reply_->set(http::field::content_type, response.contentType);
    // insert, unlike set, keeps earlier fields of the same name, so a header may be repeated.
    for (const auto& [name, value] : response.headers) reply_->insert(name, value);
    reply_->body() = std::move(response.body);
    reply_->keep_alive(!closing);
    // Derives the length header from the body, so it has to follow the body's assignment.
    reply_->prepare_payload();
    // Stored so that onWritten follows the choice the client was told in the header.
    keepAlive_ = !closing;
    state_ = State::Writing;
    armTimer(core_.limits.writeDeadline);
    http::async_write(
        socket_, *reply_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onWritten(ec); });
}

void HttpConnection::onWritten(beast::error_code ec) {
    if (closed_) return;
    reply_.reset();
    if (ec) return close();
    if (keepAlive_) return readRequest();
    drainThenClose();
}

void HttpConnection::drainThenClose() {
    state_ = State::Draining;
    beast::error_code ignored;
    // Ends only the sending side: the client sees the end of the answer while its remaining bytes
    // can still be read.
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    armTimer(kDrainTime);
    struct Drain {
        std::shared_ptr<HttpConnection> self;
        std::shared_ptr<std::array<char, 4096>> scratch;
        std::size_t left;
        void operator()(beast::error_code ec, std::size_t n) {
            if (self->closed_) return;
            // Closes on an error, on the client's end of stream or when the allowance is spent.
            // Testing n >= left first also keeps the unsigned subtraction below from wrapping.
            if (ec || n >= left) return self->close();
            left -= n;
            self->socket_.async_read_some(asio::buffer(*scratch), std::move(*this));
        }
    };
    Drain drain{shared_from_this(), std::make_shared<std::array<char, 4096>>(), kDrainBytes};
    socket_.async_read_some(asio::buffer(*drain.scratch), std::move(drain));
}

void HttpConnection::closeSoon() {
    // Posted, so the close runs later on the connection's executor and not inside the caller.
    asio::post(executor(), [self = shared_from_this()] { self->close(); });
}

void HttpConnection::close() {
    // The exchange lets one call through, so the teardown and the forget happen once however many
    // paths end here.
    if (closed_.exchange(true)) return;
    ++timerGeneration_;
    timer_.cancel();
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    core_.forget(this);
}

}  // namespace chessroom::scores::detail

namespace chessroom::scores {

using namespace detail;

// Covers a handler that lets go of the exchange without answering: the client gets a 500 instead
// of waiting. The task captures its own copies, because this object is gone by the time it runs.
HttpExchange::~HttpExchange() {
    if (!answered.exchange(true)) {
        auto c = connection;
        asio::post(c->executor(), [c, w = std::move(work)] {
            c->respond({500, "the server failed on this request\n"});
        });
    }
}

void HttpExchange::answer(HttpResponse response) {
    // The first answer wins; marking it here also keeps the destructor from sending its 500.
    if (answered.exchange(true)) return;
    asio::post(work.get_executor(),
               [c = connection, r = std::move(response)]() mutable { c->respond(std::move(r)); });
}

}  // namespace chessroom::scores
