#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <map>

#include "core/log.h"

namespace chessroom::platform {
namespace {

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// curl_global_init once per process, before the first handle.
bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

struct CurlHttpClient::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        std::string body;      // reply
        std::string postData;  // must outlive the transfer
        char errorBuffer[CURL_ERROR_SIZE] = {};
        HttpResultPtr result;
    };
    long timeoutSeconds = 10;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    HttpResultPtr start(const std::string& url, const std::string* postData) {
        auto result = std::make_shared<HttpResult>();
        if (!multi) {
            finish(*result, 0, "", "the HTTP client could not be initialised");
            return result;
        }
        auto t = std::make_unique<Transfer>();
        t->result = result;
        t->easy = curl_easy_init();
        if (!t->easy) {
            finish(*result, 0, "", "cannot start an HTTP request (out of resources)");
            return result;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, timeoutSeconds);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // A form is never forwarded: a 307/308 would resend its fields (a key among them) to
        // wherever the redirect points, plain http included. GETs follow redirects.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, postData ? 0L : 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Only http and https, also after redirects.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        if (postData) {
            t->postData = *postData;
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postData.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postData.size()));
        }
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            finish(*result, 0, "", "cannot start an HTTP request");
            return result;
        }
        transfers[e] = std::move(t);
        return result;
    }

    static void finish(HttpResult& r, long status, std::string body, std::string error) {
        r.done = true;
        r.status = status;
        r.text = std::move(body);
        r.ok = error.empty() && status >= 200 && status < 300;
        if (!error.empty()) {
            r.error = std::move(error);
        } else if (!r.ok) {
            r.error = "HTTP status " + std::to_string(status);
        }
    }

    void poll() {
        if (!multi || transfers.empty()) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            auto it = transfers.find(e);
            if (it == transfers.end()) continue;
            Transfer& t = *it->second;
            long status = 0;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
            std::string error;
            if (msg->data.result != CURLE_OK) {
                error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(msg->data.result);
            }
            finish(*t.result, status, std::move(t.body), std::move(error));
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
            transfers.erase(it);
        }
    }

    ~Impl() {
        for (auto& [e, t] : transfers) {
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
            finish(*t->result, 0, "", "the request was abandoned");
        }
        if (multi) curl_multi_cleanup(multi);
    }
};

CurlHttpClient::CurlHttpClient(long timeoutSeconds) : impl_(std::make_unique<Impl>()) {
    impl_->timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : 10;
    if (curlReady()) impl_->multi = curl_multi_init();
    if (!impl_->multi) logLine("HTTP client: libcurl could not be initialised; requests will fail");
}

CurlHttpClient::~CurlHttpClient() = default;

HttpResultPtr CurlHttpClient::get(const std::string& url) {
    return impl_->start(url, nullptr);
}

HttpResultPtr CurlHttpClient::post(const std::string& url, const HttpForm& form) {
    std::string data = encodeForm(form);
    return impl_->start(url, &data);
}

void CurlHttpClient::poll() {
    impl_->poll();
}

size_t CurlHttpClient::pending() const {
    return impl_->transfers.size();
}

}  // namespace chessroom::platform
