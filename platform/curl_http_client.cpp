/*
 * Runs GET and POST requests side by side on one libcurl multi handle, without blocking the
 * caller. start() sets up an easy handle and returns a shared result at once; the transfer then
 * advances only inside poll(), which fills each finished result and frees its handle. Failed
 * starts, finished transfers and destruction all go through finish(), so a waiting holder sees
 * done turn true in each case.
 */
#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <map>

#include "core/log.h"

namespace chessroom::platform {
namespace {

// A reply body that stops growing at its limit: past it the transfer is ended at once, as
// the bytes arrive, instead of held whole until it ends.
struct ReplyBody {
    std::string text;
    bool overLimit = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto& body = *static_cast<ReplyBody*>(user);
    const size_t bytes = size * count;
    // The stored text never exceeds the limit, so the subtraction cannot wrap below zero. A piece
    // that would cross the limit is dropped whole.
    if (bytes > kMaxReplyBytes - body.text.size()) {
        body.overLimit = true;
        return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
    }
    body.text.append(data, bytes);
    return bytes;
}

// Empty when the transfer itself worked, even for a 404, which finish() turns into an error. The
// size check comes first because a stop by appendBody() arrives as a plain write error, which
// would hide the cause.
std::string transferError(const ReplyBody& body, long status, CURLcode code, const char* detail) {
    if (body.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        return "the reply is longer than " + std::to_string(kMaxReplyBytes / 1024) + " KiB";
    if (code != CURLE_OK) return detail[0] ? detail : curl_easy_strerror(code);
    if (status >= 300 && status < 400)
        return "the server answered with a redirect (HTTP status " + std::to_string(status) +
               "), which is not followed";
    return "";
}

// curl_global_init once per process, before the first handle.
bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

struct CurlHttpClient::Impl {
    // Held by unique_ptr because libcurl keeps raw pointers to body, postData and errorBuffer;
    // moving the owner into the map leaves those addresses unchanged.
    struct Transfer {
        CURL* easy = nullptr;
        ReplyBody body;
        std::string postData;  // must outlive the transfer
        char errorBuffer[CURL_ERROR_SIZE] = {};
        HttpResultPtr result;
    };
    long timeoutSeconds = 10;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    // The result is never null: when starting fails it comes back already done, with its error
    // set.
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
        // No redirect is followed: only the address that was checked is ever asked (a
        // redirect could lead to plain http or another host, and a 307/308 would resend a
        // form with its key). A redirect answer is an error.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A reply that announces its length over the limit is refused before its body.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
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

    // A transfer error wins over the status: a 200 cut off by a timeout is not ok and keeps that
    // message, while a completed 404 gets "HTTP status 404".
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
            std::string error = transferError(t.body, status, msg->data.result, t.errorBuffer);
            // Text received before another failure, such as a timeout, is still handed over, so ok
            // has to be tested before text is used.
            finish(*t.result, status, t.body.overLimit ? "" : std::move(t.body.text),
                   std::move(error));
            // Removing the handle invalidates msg, so its result code is read before this. The
            // erase comes last because the map entry owns the buffers the handle points to.
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
            transfers.erase(it);
        }
    }

    ~Impl() {
        // Open requests end with an error so that holders of their results stop waiting. Each easy
        // handle leaves the multi handle before that is cleaned up.
        for (auto& [e, t] : transfers) {
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
            finish(*t->result, 0, "", "the request was abandoned");
        }
        if (multi) curl_multi_cleanup(multi);
    }
};

CurlHttpClient::CurlHttpClient(long timeoutSeconds) : impl_(std::make_unique<Impl>()) {
    // Zero or less falls back to 10 seconds, since libcurl takes a timeout of 0 as no limit.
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

// Counts a finished transfer until poll() has collected it; requests that failed to start are not
// included.
size_t CurlHttpClient::pending() const {
    return impl_->transfers.size();
}

}  // namespace chessroom::platform
