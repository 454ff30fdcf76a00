/*
 * Answers HTTP requests without a network. get() and post() append a record to requests_ and hand
 * the caller the same shared result that the record keeps, so a later reply() or fail() shows up
 * through the caller's pointer. Records are not removed, so an index stays valid from sending
 * onwards; poll() passes the unfinished ones to the responder. encodeForm() stands apart and turns
 * a form into body text.
 */
#include <cctype>
#include <cstdio>

#include "platform/http_client.h"

namespace chessroom::platform {

std::string encodeForm(const HttpForm& form) {
    auto escape = [](const std::string& s) {
        std::string out;
        // unsigned char keeps bytes from 0x80 up non-negative, which isalnum() requires and the
        // two-digit hex output needs.
        for (unsigned char c : s) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                // Room for the percent sign, two hex digits and the closing zero: '&' becomes %26.
                char buf[4];
                std::snprintf(buf, sizeof buf, "%%%02X", c);
                out += buf;
            }
        }
        return out;
    };
    std::string body;
    for (const auto& [key, value] : form) {
        // Even an empty pair adds "=", so body is non-empty from the second pair on.
        if (!body.empty()) body += '&';
        body += escape(key) + "=" + escape(value);
    }
    return body;
}

HttpResultPtr FakeHttpClient::get(const std::string& url) {
    requests_.push_back({"GET", url, {}, std::make_shared<HttpResult>()});
    return requests_.back().result;
}

HttpResultPtr FakeHttpClient::post(const std::string& url, const HttpForm& form) {
    requests_.push_back({"POST", url, form, std::make_shared<HttpResult>()});
    return requests_.back().result;
}

void FakeHttpClient::poll() {
    if (!responder_) return;
    for (size_t i = 0; i < requests_.size(); ++i) {
        if (requests_[i].result->done) continue;
        auto [status, body] = responder_(requests_[i]);
        if (status == 0) {
            fail(i, body);
        } else {
            reply(i, status, body);
        }
    }
}

size_t FakeHttpClient::pending() const {
    size_t n = 0;
    for (const Request& r : requests_) n += r.result->done ? 0 : 1;
    return n;
}

void FakeHttpClient::reply(size_t index, long status, std::string body) {
    if (index >= requests_.size()) return;
    HttpResult& r = *requests_[index].result;
    r.done = true;
    r.status = status;
    r.ok = status >= 200 && status < 300;
    r.text = std::move(body);
    r.error = r.ok ? "" : "HTTP status " + std::to_string(status);
}

void FakeHttpClient::fail(size_t index, std::string error) {
    if (index >= requests_.size()) return;
    HttpResult& r = *requests_[index].result;
    r.done = true;
    r.ok = false;
    r.status = 0;
    r.error = error.empty() ? "request failed" : std::move(error);
}

}  // namespace chessroom::platform
