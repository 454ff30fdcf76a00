/*
 * Checks the HTTP clients from both ends: the curl one against small servers that run on a thread
 * of the test process and listen on loopback, the fake one with replies scripted by the test. A
 * request only hands back a result object; the test then drives the client with poll(), directly
 * or through the runtime's frames, until that result is done. A server's destructor waits for its
 * thread, which waits in accept(), so a test must connect to each server it makes.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/curl_http_client.h"
#include "platform/runtime.h"
#include "probe.h"

namespace chessroom::platform {
namespace {

using testing::Probe;
constexpr double kFrame = 1.0 / 60;

// A socket listening on a free port of the loopback address, for one connection at a time.
int listenOnLoopback(int& port) {
    // The zeroed address leaves the port at 0, so the kernel picks a free one and getsockname()
    // reads it back. The socket already listens on return, so a client can connect before the
    // server's thread has reached accept().
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd, 1);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Answers one HTTP request on 127.0.0.1 with a fixed reply and keeps the request text.
class OneShotServer {
  public:
    explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = listenOnLoopback(port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~OneShotServer() {
        // The thread uses fd_, so it has to end before the descriptor is closed.
        thread_.join();
        close(fd_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Valid once the client has its reply (the thread has finished its read by then).
    const std::string& request() const { return request_; }

  private:
    void serve() {
        int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        // Read the head, then as much body as Content-Length says.
        for (;;) {
            // One read may bring just part of the head or the body, so the text is gathered in
            // request_ and the end is looked for again after each piece.
            ssize_t n = read(c, buf, sizeof buf);
            if (n <= 0) break;
            request_.append(buf, static_cast<size_t>(n));
            size_t head = request_.find("\r\n\r\n");
            if (head == std::string::npos) continue;
            size_t cl = request_.find("Content-Length: ");
            // The 16 is the length of "Content-Length: ", and stoul() stops at the line end. A
            // form of 24 bytes gives want = 24, so the loop goes on until 24 bytes follow the
            // blank line; a request without the header is complete at its head.
            size_t want = cl == std::string::npos ? 0 : std::stoul(request_.substr(cl + 16));
            if (request_.size() >= head + 4 + want) break;
        }
        std::string out = reply_;
        ssize_t ignored = write(c, out.data(), out.size());
        (void)ignored;
        close(c);
    }
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::string request_;
    std::thread thread_;
};

// Polls by hand, as no runtime drives the client here. At most 500 rounds of 10 ms, about 5 s;
// false means the result was still open then.
bool waitDone(HttpClient& client, const HttpResultPtr& r) {
    for (int i = 0; i < 500 && !r->done; ++i) {
        client.poll();
        usleep(10000);
    }
    return r->done;
}

TEST(CurlHttpClient, GetReturnsTheReplyText) {
    OneShotServer server("HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n1. Will 42\n");
    CurlHttpClient client(5);
    HttpResultPtr r = client.get(server.url("/scores?limit=10"));
    EXPECT_FALSE(r->done);  // never answered inside the call
    ASSERT_TRUE(waitDone(client, r));
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->text, "1. Will 42\n");
    EXPECT_EQ(r->error, "");
    EXPECT_EQ(server.request().substr(0, 22), "GET /scores?limit=10 H");
}

TEST(CurlHttpClient, PostSendsAnEncodedFormAndErrorStatusesAreErrors) {
    OneShotServer server("HTTP/1.0 500 Internal Server Error\r\nContent-Length: 4\r\n\r\nfail");
    CurlHttpClient client(5);
    HttpResultPtr r = client.post(server.url("/submit"), {{"name", "Will & Co"}, {"score", "7"}});
    ASSERT_TRUE(waitDone(client, r));
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 500);
    EXPECT_EQ(r->text, "fail");
    EXPECT_NE(r->error, "");
    // A space becomes + and the & inside the value becomes %26, so the one plain & left is the
    // separator. The pairs keep the order they were given in.
    EXPECT_NE(server.request().find("name=Will+%26+Co&score=7"), std::string::npos);
    EXPECT_NE(server.request().find("POST /submit"), std::string::npos);
}

TEST(CurlHttpClient, RefusedConnectionAndForeignSchemesGiveErrorTexts) {
    CurlHttpClient client(5);
    HttpResultPtr refused = client.get("http://127.0.0.1:1/");
    HttpResultPtr file = client.get("file:///etc/passwd");
    ASSERT_TRUE(waitDone(client, refused));
    ASSERT_TRUE(waitDone(client, file));
    EXPECT_FALSE(refused->ok);
    EXPECT_NE(refused->error, "");
    EXPECT_FALSE(file->ok);
    EXPECT_EQ(file->text, "");
    EXPECT_EQ(client.pending(), 0u);
}

TEST(CurlHttpClient, ARedirectIsAnErrorAndIsNotFollowed) {
    // Plain http on another host: following it would walk around the https rule.
    for (const char* verb : {"GET", "POST"}) {
        SCOPED_TRACE(verb);
        OneShotServer server(
            "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.2:1/elsewhere\r\nContent-Length: "
            "0\r\nConnection: close\r\n\r\n");
        CurlHttpClient client(5);
        HttpResultPtr r = std::string(verb) == "GET"
                              ? client.get(server.url("/list"))
                              : client.post(server.url("/submit"), {{"a", "1"}});
        ASSERT_TRUE(waitDone(client, r));
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->status, 302);
        EXPECT_NE(r->error.find("redirect"), std::string::npos) << r->error;
    }
}

// The process's peak resident memory so far, in KiB.
long peakResidentKiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Answers one request with a head and then a body that does not end: 64 KiB blocks until the
// client goes away (at most 4 GiB or 20 s).
class EndlessServer {
  public:
    EndlessServer() {
        fd_ = listenOnLoopback(port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~EndlessServer() {
        thread_.join();
        close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/list"; }
    long long sent() const { return sent_; }

  private:
    void serve() {
        const int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        if (read(c, buf, sizeof buf) <= 0) return;
        // No Content-Length here: the body runs until the connection closes, so the client cannot
        // know the size beforehand and has to count what arrives.
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
        send(c, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string block(64 * 1024, '7');
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (sent_ < (4ll << 30) && std::chrono::steady_clock::now() < end) {
            // Once the client has closed its end, a plain send would raise SIGPIPE and kill the
            // whole test process; MSG_NOSIGNAL turns that into a failed call, which ends the loop.
            const ssize_t n = send(c, block.data(), block.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            sent_ += n;
        }
        close(c);
    }
    int fd_ = -1;
    int port_ = 0;
    // Written by the server's thread while the test reads it through sent(), hence atomic.
    std::atomic<long long> sent_{0};
    std::thread thread_;
};

TEST(CurlHttpClient, AnEndlessReplyIsCutOffAtTheLimitAsItArrives) {
    // A normal reply first, for the memory the client needs anyway.
    {
        OneShotServer server("HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\n1,A,5\n");
        CurlHttpClient client(5);
        HttpResultPtr r = client.get(server.url("/list"));
        ASSERT_TRUE(waitDone(client, r));
        EXPECT_TRUE(r->ok);
    }
    const long normal = peakResidentKiB();
    EndlessServer server;
    // Declared after the server, so destroyed before it: the client is gone when the server's
    // destructor waits for its thread.
    CurlHttpClient client(10);
    HttpResultPtr r = client.get(server.url());
    ASSERT_TRUE(waitDone(client, r));
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->text, "");
    EXPECT_NE(r->error.find("longer than 64 KiB"), std::string::npos) << r->error;
    // Server and client share this process, so the server's own 64 KiB block counts too; 20 MiB
    // leaves room for it and still shows that the body was not piled up.
    EXPECT_LT(peakResidentKiB() - normal, 20 * 1024) << "KiB more than after a normal reply";
    // The limit ended the transfer, not the timeout: the server was stopped early.
    EXPECT_LT(server.sent(), 256ll << 20);
}

TEST(FakeHttpClient, ARoutineAwaitsTheReplyAcrossFrames) {
    Runtime rt;
    auto fake = std::make_unique<FakeHttpClient>();
    // The runtime takes over the client, so this plain pointer is good just as long as rt keeps
    // it.
    FakeHttpClient* http = fake.get();
    rt.setHttp(std::move(fake));
    Probe* p = rt.scene().createNode("HighScores")->add<Probe>();
    HttpResultPtr result;
    std::string shown;
    p->startRoutine(Routine()
                        .then([&] { result = rt.http().get("https://scores.example/list"); })
                        .waitUntil([&] { return result->done; })
                        .then([&] { shown = result->ok ? result->text : result->error; }));
    rt.run(5, kFrame);
    EXPECT_EQ(shown, "");
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests()[0].method, "GET");
    http->reply(0, 200, "1. Alice 10");
    rt.step(kFrame);
    EXPECT_EQ(shown, "1. Alice 10");

    // A responder answers as the runtime polls; status 0 is a transport error.
    http->setResponder([](const FakeHttpClient::Request& r) {
        return std::pair<long, std::string>{0, "no route to " + r.url};
    });
    HttpResultPtr posted = rt.http().post("https://scores.example/add", {{"a", "b"}});
    rt.step(kFrame);
    EXPECT_TRUE(posted->done);
    EXPECT_FALSE(posted->ok);
    EXPECT_EQ(posted->error, "no route to https://scores.example/add");
}

// The start-up hands the runtime its client through the configuration; a factory that
// answers nothing leaves the build's own default in place.
TEST(RuntimeHttpClient, TheConfiguredFactoryMakesTheRunsClient) {
    FakeHttpClient* made = nullptr;
    RuntimeConfig config;
    config.httpClient = [&made] {
        auto client = std::make_unique<FakeHttpClient>();
        made = client.get();
        return client;
    };
    // The factory runs inside the constructor, so made is set by the time it returns; the address
    // check below shows that the runtime uses that very object.
    Runtime rt(config);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&rt.http(), made);
    rt.http().get("https://scores.example/list");
    EXPECT_EQ(made->requests().size(), 1u);

    RuntimeConfig empty;
    empty.httpClient = [] { return std::unique_ptr<HttpClient>(); };
    Runtime fallback(empty);
    EXPECT_NE(dynamic_cast<CurlHttpClient*>(&fallback.http()), nullptr);
}

TEST(HttpForm, EncodingEscapesReservedCharacters) {
    // The & and = inside a value are escaped, which keeps them apart from the separators. The two
    // UTF-8 bytes C3 BC are escaped one by one, while ~ and . pass unchanged.
    EXPECT_EQ(encodeForm({{"a b", "c&d=e"}, {"x", "\xC3\xBC~."}}), "a+b=c%26d%3De&x=%C3%BC~.");
    EXPECT_EQ(encodeForm({}), "");
}

}  // namespace
}  // namespace chessroom::platform
