// HttpClient over the browser's fetch (emscripten_fetch): GET and form POST, answered
// asynchronously between frames. The browser enforces its own rules (HTTPS pages reach only
// HTTPS, cross-origin replies need the server's consent), so a blocked request arrives as an
// error text like a dead network.
#pragma once

#include <map>

#include "platform/http_client.h"

struct emscripten_fetch_t;

namespace chessroom::platform::web {

class WebHttpClient : public HttpClient {
  public:
    WebHttpClient() = default;
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    HttpResultPtr get(const std::string& url) override;
    HttpResultPtr post(const std::string& url, const HttpForm& form) override;
    // Replies arrive through the browser's callbacks; nothing to move on here.
    void poll() override {}
    size_t pending() const override { return running_.size(); }

  private:
    HttpResultPtr start(const char* method, const std::string& url, const std::string* body);
    static void finished(emscripten_fetch_t* fetch);

    struct Transfer {
        HttpResultPtr result;
        std::string body;  // kept alive while the browser sends it
        WebHttpClient* owner = nullptr;
    };
    std::map<emscripten_fetch_t*, Transfer*> running_;
};

}  // namespace chessroom::platform::web
