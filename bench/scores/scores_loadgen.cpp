// Load figures of chessroom-scores for docs/PERFORMANCE.md: submits per second and list
// latency (median, 99th percentile) with 1, 10 and 50 concurrent clients on 127.0.0.1, for
// the SQLite and the PostgreSQL back-ends side by side. Each run starts the real program on
// a fresh store (PostgreSQL: a private server in a temporary folder, as the tests do).
//
//   scores_loadgen [SECONDS_PER_RUN]      (default 3; prints a Markdown table)
//
// Not run by `make bench`: it starts servers and takes a minute.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service_fixture.h"

namespace {

using namespace chessroom::scores::testing;
using Clock = std::chrono::steady_clock;

struct Figures {
    double submitsPerSecond = 0;
    double listMedianMs = 0, listP99Ms = 0;
    int failures = 0;
};

// `clients` threads each run `request` back to back for `seconds`; the latencies in ms.
template <class Request>
std::vector<double> hammer(const ServiceProcess& service, int clients, double seconds,
                           Request request, std::atomic<int>& failures) {
    std::mutex mutex;
    std::vector<double> latencies;
    const Clock::time_point end =
        Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            auto client = service.client();
            client->set_keep_alive(true);
            std::vector<double> mine;
            for (int i = 0; Clock::now() < end; ++i) {
                const Clock::time_point start = Clock::now();
                if (!request(*client, c, i)) ++failures;
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (std::thread& t : threads) t.join();
    return latencies;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

Figures measure(const std::string& db, int clients, double seconds) {
    Figures f;
    ServiceProcess service(db, {"--rate-limit", "1000000/1", "--threads", "64"});
    if (!service.started()) {
        std::cerr << "the service did not start: " << service.log() << "\n";
        std::exit(1);
    }
    std::atomic<int> failures{0};
    const auto submits = hammer(
        service, clients, seconds,
        [](httplib::Client& client, int c, int i) {
            const std::string uid = std::to_string(c * 1000 + i % 1000);
            auto r = client.Post("/games/highscores/submit-score.php", submitForm("Bench", i, uid),
                                 "application/x-www-form-urlencoded");
            return r && r->status == 200;
        },
        failures);
    f.submitsPerSecond = static_cast<double>(submits.size()) / seconds;
    const auto lists = hammer(
        service, clients, seconds,
        [](httplib::Client& client, int, int) {
            auto r = client.Get("/games/highscores/get-scores.php?id=26");
            return r && r->status == 200;
        },
        failures);
    f.listMedianMs = percentile(lists, 0.5);
    f.listP99Ms = percentile(lists, 0.99);
    f.failures = failures;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3;
    std::printf("| back-end | clients | submits/s | list median | list p99 | failed |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const std::string backend : {"sqlite", "postgresql"}) {
        for (int clients : {1, 10, 50}) {
            TempFolder folder;
            std::string why;
            const std::string db = freshStore(backend, folder, why);
            if (db.empty()) {
                std::printf("| %s | %d | not measured: %s |||\n", backend.c_str(), clients,
                            why.c_str());
                continue;
            }
            const Figures f = measure(db, clients, seconds);
            std::printf("| %s | %d | %.0f | %.2f ms | %.2f ms | %d |\n", backend.c_str(), clients,
                        f.submitsPerSecond, f.listMedianMs, f.listP99Ms, f.failures);
            std::fflush(stdout);
        }
    }
    return 0;
}
