// The chessroom-rules program under hostile input: a PGN "file" that never ends, one that would
// block, and words far longer than any command. ToolRun as a separate process, so its memory and
// time are its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace chessroom::tools {
namespace {

namespace fs = std::filesystem;

// Address space allowed to the program when the build is not sanitized.
constexpr rlim_t kAddressSpaceLimit = 256ull * 1024 * 1024;

struct ToolRun {
    std::string output;
    double seconds = 0;
    long maxResidentKiB = 0;
    bool finished = false;
};

// Runs the program with `input` on stdin; kills it after `deadline` seconds.
ToolRun runTool(const std::string& input, double deadline) {
    const fs::path folder = fs::temp_directory_path();
    const std::string in = (folder / ("chessroom-rules-in-" + std::to_string(::getpid()))).string();
    const std::string out = in + ".out";
    {
        const int fd = ::open(in.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::write(fd, input.data(), input.size()) < 0) ADD_FAILURE() << "cannot write " << in;
        ::close(fd);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (!CHESSROOM_SANITIZED) {
            const rlimit limit{kAddressSpaceLimit, kAddressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        const int inFd = ::open(in.c_str(), O_RDONLY);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(inFd, 0);
        ::dup2(outFd, 1);
        ::execl(CHESSROOM_RULES_TOOL, CHESSROOM_RULES_TOOL, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ToolRun run;
    int status = 0;
    rusage usage{};
    for (;;) {
        if (::wait4(child, &status, WNOHANG, &usage) == child) {
            run.finished = true;
            break;
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > deadline) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxResidentKiB = usage.ru_maxrss;
    run.finished = run.finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const int outFd = ::open(out.c_str(), O_RDONLY);
    char buffer[4096];
    for (ssize_t n; (n = ::read(outFd, buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<size_t>(n));
    }
    ::close(outFd);
    fs::remove(in);
    fs::remove(out);
    return run;
}

TEST(RulesToolLimits, PgnFromAnEndlessDeviceStopsAt16MiBWithinASecond) {
    const ToolRun run = runTool("pgn /dev/zero\ngetfen\n", 5);
    ASSERT_TRUE(run.finished) << "killed after " << run.seconds << " s";
    EXPECT_LT(run.seconds, 1.0);
    EXPECT_EQ(run.output,
              "error: cannot use PGN file '/dev/zero': it is larger than 16 MiB; split it into "
              "games\nerror\nrnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 \n");
    EXPECT_LT(run.maxResidentKiB, 160 * 1024) << "peak resident memory in KiB";
}

TEST(RulesToolLimits, PgnFromAFifoAnswersAtOnce) {
    const std::string fifo =
        (fs::temp_directory_path() / ("chessroom-fifo-" + std::to_string(::getpid()))).string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ToolRun run = runTool("pgn " + fifo + "\n", 5);
    fs::remove(fifo);
    ASSERT_TRUE(run.finished) << "blocked for " << run.seconds << " s";
    EXPECT_NE(run.output.find("it is a FIFO or socket, which would wait for a writer"),
              std::string::npos)
        << run.output;
}

TEST(RulesToolLimits, HugeWordsAreQuotedShort) {
    const std::string word(50 * 1024 * 1024, 'x');
    const ToolRun run = runTool(word + "\nfen " + word + "\npgn " + word + "\n", 20);
    ASSERT_TRUE(run.finished);
    EXPECT_LT(run.output.size(), 1000u) << run.output.substr(0, 300);
    EXPECT_NE(run.output.find("error: unknown command 'xxxx"), std::string::npos);
    EXPECT_NE(run.output.find("...' (52428800 characters)"), std::string::npos);
}

}  // namespace
}  // namespace chessroom::tools
