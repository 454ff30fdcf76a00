// HTTP client: GET of a URL and POST of a form of text fields, answered later.
//
// A request returns at once with a shared HttpResult; the runtime polls the client once per
// frame and the result becomes done() with either a reply text or an error text. A routine
// awaits it with waitUntil([r] { return r->done; }), so no frame blocks.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace chessroom::platform {

struct HttpResult {
    bool done = false;
    bool ok = false;    // done with an HTTP status 200..299
    long status = 0;    // HTTP status; 0 when no reply arrived
    std::string text;   // reply body (also for an error status)
    std::string error;  // what went wrong when done and !ok; "" otherwise
};
using HttpResultPtr = std::shared_ptr<HttpResult>;

// Longest reply body a client takes; a longer one fails the request. The game's requests (the
// high scores) answer a few hundred bytes.
inline constexpr std::size_t kMaxReplyBytes = 64 * 1024;
using HttpForm = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual HttpResultPtr get(const std::string& url) = 0;
    virtual HttpResultPtr post(const std::string& url, const HttpForm& form) = 0;
    // Moves the transfers on; completes results. Called once per frame; never blocks.
    virtual void poll() = 0;
    // Requests still running.
    virtual size_t pending() const = 0;
};

// For tests: records requests; the test answers them (or installs a responder that answers
// each request when it is polled).
class FakeHttpClient : public HttpClient {
  public:
    struct Request {
        std::string method;  // "GET" or "POST"
        std::string url;
        HttpForm form;
        HttpResultPtr result;
    };
    // Returns {status, body}; status 0 means a transport error whose text is the body.
    using Responder = std::function<std::pair<long, std::string>(const Request&)>;

    HttpResultPtr get(const std::string& url) override;
    HttpResultPtr post(const std::string& url, const HttpForm& form) override;
    void poll() override;
    size_t pending() const override;

    void setResponder(Responder responder) { responder_ = std::move(responder); }
    const std::vector<Request>& requests() const { return requests_; }
    // Completes request `index` (in order of sending) now.
    void reply(size_t index, long status, std::string body);
    void fail(size_t index, std::string error);

  private:
    std::vector<Request> requests_;
    Responder responder_;
};

// Encodes a form as application/x-www-form-urlencoded text.
std::string encodeForm(const HttpForm& form);

}  // namespace chessroom::platform
