// The client with the real HTTP client on 127.0.0.1: against a running chessroom-scores, and
// against servers that misbehave. Frames run as a game's would while requests are out; none
// may wait for the network.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../scores/service_fixture.h"
#include "client_fixture.h"

namespace chessroom::online::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A TCP server on 127.0.0.1 that reads each request's head and answers with `reply`, or
// keeps the connection open without a word when `reply` is empty.
class BadServer {
  public:
    explicit BadServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 8);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~BadServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    void serve() {
        while (!stop_) {
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string head;
            char buf[4096];
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0) break;
                head.append(buf, static_cast<size_t>(n));
            }
            if (reply_.empty()) {
                // Silent: hold the connection until the client gives up.
                while (!stop_ && read(c, buf, sizeof buf) > 0) {
                }
            } else {
                for (size_t sent = 0; sent < reply_.size();) {
                    const ssize_t n = write(c, reply_.data() + sent, reply_.size() - sent);
                    if (n <= 0) break;
                    sent += static_cast<size_t>(n);
                }
            }
            close(c);
        }
    }
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::string httpReply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A port nothing listens on: bound once, then released.
int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class HighScoresOnLoopback : public ClientFixture {
  protected:
    // Runs 60 Hz frames in real time until no request is out (at most `seconds`); answers
    // the longest frame in milliseconds.
    double runUntilIdle(double seconds) {
        double longest = 0;
        const Clock::time_point end =
            Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        frames(1);
        while (client->requestsRunning() > 0 && Clock::now() < end) {
            const Clock::time_point start = Clock::now();
            rt->step(1.0 / 60);
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return longest;
    }
};

TEST_F(HighScoresOnLoopback, ASubmittedScoreIsListedWithThePlayersRow) {
    scores::testing::TempFolder folder;
    scores::testing::ServiceProcess service("sqlite:" + folder.path() + "/scores.db");
    ASSERT_TRUE(service.started()) << service.log();
    build(false);
    useService(service.baseUrl(), scores::testing::kTestKey);
    client->init(0, "Looper");
    client->submitScore(3, "Looper");
    runUntilIdle(20);
    EXPECT_EQ(client->formText, "score received");
    EXPECT_EQ(client->shownLines(), std::vector<std::string>{"1\tLooper\t3\tyou=1"});
    EXPECT_TRUE(shown("HighScoresParent/Panel/ScrollArea/Contents/Row0/YouLabel"));
}

TEST_F(HighScoresOnLoopback, BadServersShowTheErrorTextWithoutHoldingAFrame) {
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += std::to_string(i) + ",N," + std::to_string(20 - i) + "\n";
    const struct {
        const char* what;
        std::string reply;  // "" = accepts and never answers; "refused" = nobody listens
        bool fails;
    } servers[] = {
        {"refused port", "refused", true},
        {"accepts and never answers", "", true},
        {"eleven lines", httpReply(200, nine + "9,N,11\n10,N,10\n"), true},
        {"garbage", httpReply(200, "\x89PNG\r\n\x1a\n\xff\xfe garbage"), true},
        {"a 10 MB body", httpReply(200, std::string(10 * 1024 * 1024, '7')), true},
        {"HTTP 500", httpReply(500, "1,A,5\n"), true},
        {"nine lines: a short list is a list", httpReply(200, nine), false},
    };
    for (const auto& s : servers) {
        SCOPED_TRACE(s.what);
        std::unique_ptr<BadServer> server;
        std::string url = "http://127.0.0.1:" + std::to_string(freePort());
        if (s.reply != "refused") {
            server = std::make_unique<BadServer>(s.reply);
            url = server->url();
        }
        build(false);
        useService(url);
        client->init(1, "Will");
        client->getScores();
        // The silent server is given up on by the request timeout (10 s).
        const double longest = runUntilIdle(15);
        EXPECT_EQ(client->requestsRunning(), 0);
        // A frame that waited for the network would last the server's silence or the 10 s
        // timeout; a second leaves room for a loaded machine without hiding that.
        EXPECT_LT(longest, 1000.0) << "a frame waited for the network";
        EXPECT_EQ(shown("HighScoresParent/Panel/ErrorText"), s.fails);
        EXPECT_EQ(client->tgHighScoresGetError, s.fails);
        if (!s.fails) {
            EXPECT_EQ(client->shownLines().size(), 10u);  // nine rows and the player's
        }
    }
}

}  // namespace
}  // namespace chessroom::online::testing
