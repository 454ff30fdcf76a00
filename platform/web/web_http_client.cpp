/*
 * Runs HTTP requests through Emscripten's fetch and reports each through a shared HttpResult that
 * the caller watches for done. get and post both go through start, which pairs the browser's fetch
 * with a heap-allocated Transfer and records them in running_. The static callback finished later
 * fills in the result, removes the entry and frees both.
 */
#include "platform/web/web_http_client.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace chessroom::platform::web {
namespace {

constexpr unsigned kTimeoutMs = 15000;
// Names and values alternate, and the null pointer ends the list.
constexpr const char* kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                        nullptr};

bool httpUrl(const std::string& url) {
    // rfind with position 0 tests only the start of the text; the match is case-sensitive.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

WebHttpClient::~WebHttpClient() {
    for (auto& [fetch, transfer] : running_) {
        transfer->owner = nullptr;  // the callback, if it still comes, only frees
        emscripten_fetch_close(fetch);
        delete transfer;
    }
}

HttpResultPtr WebHttpClient::get(const std::string& url) {
    return start("GET", url, nullptr);
}

HttpResultPtr WebHttpClient::post(const std::string& url, const HttpForm& form) {
    const std::string body = encodeForm(form);
    return start("POST", url, &body);
}

HttpResultPtr WebHttpClient::start(const char* method, const std::string& url,
                                   const std::string* body) {
    auto result = std::make_shared<HttpResult>();
    // A refused address yields a result that is already done, so callers handle it like any other
    // failure and never get a null pointer.
    if (!httpUrl(url)) {
        result->done = true;
        result->error = "only http and https addresses can be fetched: " + url;
        return result;
    }
    // The Transfer holds its own copy of the body, because requestData is only a pointer and
    // post's local string is gone once start returns.
    auto* transfer = new Transfer{result, body ? *body : std::string(), this};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = kTimeoutMs;
    attr.onsuccess = &WebHttpClient::finished;
    attr.onerror = &WebHttpClient::finished;
    attr.userData = transfer;
    if (body != nullptr) {
        attr.requestHeaders = kFormHeaders;
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (fetch == nullptr) {
        // No callback will come for this request, so the Transfer is freed here.
        delete transfer;
        result->done = true;
        result->error = "the browser refused the request to " + url;
        return result;
    }
    running_[fetch] = transfer;
    return result;
}

void WebHttpClient::finished(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer->owner != nullptr) {
        HttpResult& r = *transfer->result;
        r.done = true;
        r.status = fetch->status;
        // The text is kept for error statuses too, so a caller can read what the server sent with
        // a 404.
        if (fetch->data != nullptr && fetch->numBytes > 0) {
            r.text.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        // 204 counts as success; 404 gives "the server answered HTTP 404", and 0 means that no
        // reply came at all.
        r.ok = r.status >= 200 && r.status < 300;
        if (!r.ok) {
            r.error = r.status == 0 ? "no reply (network down, blocked by the browser, or "
                                      "timed out); try again later"
                                    : "the server answered HTTP " + std::to_string(r.status);
        }
        // Removed before the fetch is closed, so running_ holds no handle that has been freed.
        transfer->owner->running_.erase(fetch);
    }
    emscripten_fetch_close(fetch);
    delete transfer;
}

}  // namespace chessroom::platform::web
