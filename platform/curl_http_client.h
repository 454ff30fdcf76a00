// The real HTTP client on libcurl's multi interface, polled once per frame (no thread).
// Every request has CURLOPT_NOSIGNAL, a total timeout (10 s unless given: the game's own
// requests, the high scores, expect an answer within that) and verified HTTPS. A reply body
// is cut off at kMaxReplyBytes while it arrives (the request fails), and no redirect is
// followed: a 3xx answer is an error.
#pragma once

#include <memory>

#include "platform/http_client.h"

namespace chessroom::platform {

class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(long timeoutSeconds = 10);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpResultPtr get(const std::string& url) override;
    HttpResultPtr post(const std::string& url, const HttpForm& form) override;
    void poll() override;
    size_t pending() const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace chessroom::platform
