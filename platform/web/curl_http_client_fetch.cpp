// The browser has no libcurl. The runtime makes a CurlHttpClient as its default client, so
// in the browser build that class's interface is served by the browser's fetch
// (WebHttpClient): whatever takes the runtime's default client gets working HTTP.
#include "platform/curl_http_client.h"

#include "platform/web/web_http_client.h"

namespace chessroom::platform {

struct CurlHttpClient::Impl {
    web::WebHttpClient fetch;
};

CurlHttpClient::CurlHttpClient(long) : impl_(std::make_unique<Impl>()) {}

CurlHttpClient::~CurlHttpClient() = default;

HttpResultPtr CurlHttpClient::get(const std::string& url) {
    return impl_->fetch.get(url);
}

HttpResultPtr CurlHttpClient::post(const std::string& url, const HttpForm& form) {
    return impl_->fetch.post(url, form);
}

void CurlHttpClient::poll() {
    impl_->fetch.poll();
}

size_t CurlHttpClient::pending() const {
    return impl_->fetch.pending();
}

}  // namespace chessroom::platform
