// The service against clients that misbehave on the wire: slow ones, endless bodies, heads too
// large, pipelined requests, bytes meant for a terminal. Raw sockets on 127.0.0.1 speak for the
// bad clients; every loop is bounded in count and in time.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "service_fixture.h"

namespace chessroom::scores::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A raw TCP connection to the service.
class RawClient {
  public:
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    bool connected() const { return connected_; }

    // Sends what it can within `waitMs`; false once the peer refuses more.
    bool send(const std::string& data, int waitMs = 2000) {
        for (std::size_t done = 0; done < data.size();) {
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, waitMs) <= 0) return false;
            const ssize_t n =
                ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN) return false;
            if (n > 0) done += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Whether an answer (or the close) is waiting to be read.
    bool readable() const {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    // Whether the peer closes the connection within `seconds` (anything it sends is dropped).
    bool closedWithin(double seconds) {
        const auto end =
            Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        char buffer[4096];
        while (Clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
        }
        return false;
    }
    // Everything until the peer closes, or `seconds` pass.
    std::string readAll(double seconds) {
        std::string text;
        const auto end =
            Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        char buffer[4096];
        while (Clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

// The statuses of the answers in `text`, in order.
std::vector<int> statuses(const std::string& text) {
    std::vector<int> found;
    for (std::size_t at = 0; (at = text.find("HTTP/1.1 ", at)) != std::string::npos; at += 9)
        found.push_back(std::atoi(text.c_str() + at + 9));
    return found;
}

// The service's resident memory at its peak so far, in KiB.
long peakResidentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

class ServiceUnderSlowClients : public ::testing::TestWithParam<std::string> {
  protected:
    void start(std::vector<std::string> args = {}) {
        std::string why;
        db_ = freshStore(GetParam(), folder_, why);
        if (db_.empty()) GTEST_SKIP() << "PostgreSQL back-end not tested: " << why;
        service_ = std::make_unique<ServiceProcess>(db_, std::move(args));
        ASSERT_TRUE(service_->started()) << service_->log();
    }
    TempFolder folder_;
    std::string db_;
    std::unique_ptr<ServiceProcess> service_;
};

TEST_P(ServiceUnderSlowClients, TwoHundredTricklingHeadsDoNotHoldUpANormalClient) {
    // The cap per address is lifted, so all 200 slow connections stay open on the service.
    start({"--connections-per-address", "1000"});
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string head =
        "GET /games/highscores/get-scores.php?id=26 HTTP/1.1\r\nHost: a\r\nX-Slow: ";
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawClient>(service_->port()));
        ASSERT_TRUE(slow.back()->connected());
    }
    auto client = service_->client();
    // Three rounds: every slow connection sends one more byte of its head, then a normal
    // request must be answered within a second.
    for (std::size_t round = 0; round < 3; ++round) {
        for (auto& s : slow) s->send(head.substr(round, 1), 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto sent = Clock::now();
        auto r = client->Get("/games/highscores/get-scores.php?id=26");
        const double seconds = std::chrono::duration<double>(Clock::now() - sent).count();
        ASSERT_TRUE(r) << "round " << round;
        EXPECT_EQ(r->status, 200);
        EXPECT_LT(seconds, 1.0) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ServiceUnderSlowClients,
                         ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

class ServiceOnTheWire : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        service_ = std::make_unique<ServiceProcess>(
            freshStore("sqlite", folder_, why),
            std::vector<std::string>{"--connections-per-address", "4"});
        ASSERT_TRUE(service_->started()) << service_->log();
    }
    TempFolder folder_;
    std::unique_ptr<ServiceProcess> service_;
};

TEST_F(ServiceOnTheWire, AHundredMegabyteChunkedBodyIsRefusedWhileItStreams) {
    const long before = peakResidentKiB(service_->pid());
    RawClient c(service_->port());
    ASSERT_TRUE(
        c.send("POST /games/highscores/submit-score.php HTTP/1.1\r\nHost: a\r\n"
               "Transfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    std::size_t sent = 0;
    // 1600 chunks of 64 KiB: 100 MiB, unless the answer comes first.
    for (int i = 0; i < 1600 && !c.readable() && c.send(chunk); ++i) sent += chunk.size();
    const std::string answer = c.readAll(5);
    EXPECT_EQ(statuses(answer), std::vector<int>{413}) << answer.substr(0, 200);
    EXPECT_LT(sent, 50u * 1024 * 1024) << "the service read on after the limit";
    const long growth = peakResidentKiB(service_->pid()) - before;
    EXPECT_LT(growth, 10 * 1024) << "KiB";
}

TEST_F(ServiceOnTheWire, BadHeadsAndLengthsAreAnsweredAtOnce) {
    std::string fields;
    for (int i = 0; i < 100; ++i) fields += "X-" + std::to_string(i) + ": 1\r\n";
    const std::string post = "POST /games/highscores/submit-score.php HTTP/1.1\r\nHost: a\r\n";
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"100 header fields", "GET / HTTP/1.1\r\n" + fields + "\r\n", 431},
        {"a 1 MiB head", "GET / HTTP/1.1\r\nX-Big: " + std::string(1 << 20, 'b') + "\r\n\r\n", 431},
        {"Content-Length -5", post + "Content-Length: -5\r\n\r\n", 400},
        {"Content-Length 10^20", post + "Content-Length: 100000000000000000000\r\n\r\n", 400},
        {"Content-Length over the limit", post + "Content-Length: 5000\r\n\r\n", 413},
        {"a bad chunk size", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"not HTTP", "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient raw(service_->port());
        raw.send(c.request);
        const auto sent = Clock::now();
        const std::string answer = raw.readAll(4);
        EXPECT_EQ(statuses(answer), std::vector<int>{c.status}) << answer.substr(0, 200);
        // Well before the request deadline (5 s).
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - sent).count(), 3.0);
    }
}

TEST_F(ServiceOnTheWire, ARequestNotFinishedByTheDeadlineGets408) {
    RawClient c(service_->port());
    ASSERT_TRUE(
        c.send("POST /games/highscores/submit-score.php HTTP/1.1\r\nHost: a\r\n"
               "Transfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n"));
    // The body never ends; the deadline (5 s) answers it.
    const std::string answer = c.readAll(9);
    EXPECT_EQ(statuses(answer), std::vector<int>{408}) << answer.substr(0, 200);
}

TEST_F(ServiceOnTheWire, PipelinedRequestsAreAnsweredInOrder) {
    RawClient c(service_->port());
    const std::string form = submitForm("Pip", 9, "3");
    ASSERT_TRUE(
        c.send("GET /nowhere HTTP/1.1\r\nHost: a\r\n\r\n"
               "POST /games/highscores/submit-score.php HTTP/1.1\r\nHost: a\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
               std::to_string(form.size()) + "\r\n\r\n" + form +
               "GET /games/highscores/get-scores.php?id=2x HTTP/1.1\r\nHost: a\r\n\r\n"
               "GET /games/highscores/get-scores.php?id=26 HTTP/1.1\r\nHost: a\r\n"
               "Connection: close\r\n\r\n"));
    const std::string answer = c.readAll(5);
    EXPECT_EQ(statuses(answer), (std::vector<int>{404, 200, 400, 200})) << answer;
    EXPECT_NE(answer.find("3,Pip,9\n"), std::string::npos) << answer;
}

TEST_F(ServiceOnTheWire, ANewcomerOverTheCapPerAddressTakesTheOldestIdlePlace) {
    // The cap is 4 here: four idle connections, taken in order (each is answered once, so
    // the service has surely accepted it before the next comes).
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 4; ++i) {
        idle.push_back(std::make_unique<RawClient>(service_->port()));
        ASSERT_TRUE(idle.back()->send("GET /a HTTP/1.1\r\nHost: a\r\n\r\n"));
        ASSERT_FALSE(idle.back()->closedWithin(0.3));
    }
    // A fifth is answered, and the oldest idle one makes room for it.
    auto client = service_->client();
    auto r = client->Get("/games/highscores/get-scores.php?id=26");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_TRUE(idle[0]->closedWithin(2));
    EXPECT_FALSE(idle[1]->closedWithin(0.2));
}

TEST_F(ServiceOnTheWire, ControlCharactersFromTheRequestAreEscapedInTheLog) {
    RawClient c(service_->port());
    ASSERT_TRUE(
        c.send("GET /%1B[2J%1B]0;owned%07 HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"));
    EXPECT_EQ(statuses(c.readAll(5)), std::vector<int>{404});
    const std::string log = service_->log();
    EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
    EXPECT_EQ(log.find('\x07'), std::string::npos) << log;
    EXPECT_NE(log.find("/\\x1b[2J\\x1b]0;owned\\x07 404"), std::string::npos) << log;
}

}  // namespace
}  // namespace chessroom::scores::testing
