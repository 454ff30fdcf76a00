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

// The result of both runners below. The defaults describe a run that did not succeed, so an early
// return of an empty ToolRun fails the tests that ask for `finished`.
struct ToolRun {
    std::string output;
    double seconds = 0;
    // Taken from ru_maxrss, which Linux gives in KiB.
    long maxResidentKiB = 0;
    // True when the program ended by itself with status 0. A kill at the deadline, a death by
    // signal and a non-zero status all leave it false.
    bool finished = false;
    // Filled in by runTool alone; runToolStreaming leaves it at -1.
    int exitStatus = -1;  // the exit status when the program ended by itself
};

// Runs the program with `input` on stdin; kills it after `deadline` seconds.
ToolRun runTool(const std::string& input, double deadline,
                rlim_t addressSpace = kAddressSpaceLimit) {
    const fs::path folder = fs::temp_directory_path();
    // The name depends on the process id alone, so runs in one test process share it. They must
    // follow one another, and each run removes its files at the end.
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
        // The limit is set in the child, so the test process keeps its own, and it stays in force
        // across execl. Sanitized builds go without it because they reserve far more address
        // space.
        if (!CHESSROOM_SANITIZED) {
            const rlimit limit{addressSpace, addressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // Standard input and output are redirected, while standard error stays that of the test,
        // so it does not mix into the compared output. If execl fails, the child leaves with 127
        // and the run counts as not finished.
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
        // WNOHANG makes this a poll, since a blocking wait could not keep the deadline. wait4 also
        // gives the resource use of this one child, so the peak memory of other runs does not
        // count.
        if (::wait4(child, &status, WNOHANG, &usage) == child) {
            run.finished = true;
            break;
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // After the kill a blocking wait collects the child, which leaves no zombie and fills in
        // `usage` for killed runs too.
        if (elapsed > deadline) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxResidentKiB = usage.ru_maxrss;
    // Up to here `finished` means that the child ended before the deadline. The exit status must
    // be taken before the next line narrows it to status 0, or a status such as 3 would be lost.
    if (run.finished && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.finished = run.finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Read after the child has ended, so the file holds its whole output.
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
    // /dev/zero has no end, so the program must stop reading by its own limit. The "getfen" after
    // it shows that it still takes commands and that the position is unchanged.
    const ToolRun run = runTool("pgn /dev/zero\ngetfen\n", 5);
    ASSERT_TRUE(run.finished) << "killed after " << run.seconds << " s";
    EXPECT_LT(run.seconds, 1.0);
    EXPECT_EQ(run.output,
              "error: cannot use PGN file '/dev/zero': it is larger than 16 MiB; split it into "
              "games\nerror\nrnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 \n");
    // 160 MiB is ten times the file limit, which leaves room for working copies but not for
    // unbounded reading.
    EXPECT_LT(run.maxResidentKiB, 160 * 1024) << "peak resident memory in KiB";
}

TEST(RulesToolLimits, RunningOutOfMemoryEndsWithStatus3) {
    if (CHESSROOM_SANITIZED)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    // 20 MiB of address space: reading a 16 MiB PGN file cannot fit.
    const ToolRun run = runTool("getfen\npgn /dev/zero\ngetfen\n", 5, 20ull * 1024 * 1024);
    EXPECT_EQ(run.exitStatus, 3) << run.output;
    EXPECT_EQ(run.output, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 \n");
}

TEST(RulesToolLimits, PgnFromAFifoAnswersAtOnce) {
    const std::string fifo =
        (fs::temp_directory_path() / ("chessroom-fifo-" + std::to_string(::getpid()))).string();
    // Nothing opens this FIFO for writing, so a plain blocking open for reading would wait until
    // the deadline.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ToolRun run = runTool("pgn " + fifo + "\n", 5);
    // Removed before the assertions, since a failing ASSERT returns at once and would leave it
    // behind.
    fs::remove(fifo);
    ASSERT_TRUE(run.finished) << "blocked for " << run.seconds << " s";
    EXPECT_NE(run.output.find("it is a FIFO or socket, which would wait for a writer"),
              std::string::npos)
        << run.output;
}

TEST(RulesToolLimits, HugeWordsAreQuotedShort) {
    // Just inside the line limit (1 MiB), with the command word in front.
    const std::string word(1000 * 1024, 'x');
    // Each line stays within the limit: 1,024,000 characters plus at most four for the command,
    // against 1,048,576. The three answers together must stay under 1000 characters for about 3 MB
    // of input.
    const ToolRun run = runTool(word + "\nfen " + word + "\npgn " + word + "\n", 20);
    ASSERT_TRUE(run.finished);
    EXPECT_LT(run.output.size(), 1000u) << run.output.substr(0, 300);
    EXPECT_NE(run.output.find("error: unknown command 'xxxx"), std::string::npos);
    EXPECT_NE(run.output.find("...' (1024000 characters)"), std::string::npos);
}

// Runs the program with `head`, then `blocks` blocks of 1 MiB of 'x', then `tail` on stdin,
// through a pipe (the input is never held whole here either); kills it after `deadline`.
ToolRun runToolStreaming(const std::string& head, int blocks, const std::string& tail,
                         double deadline) {
    // The program reads in[0] and writes out[1]; the test holds the other ends. Each process must
    // close the ends it does not use: a copy of in[1] left in the child would keep its input from
    // ending, and a copy of out[1] left here would keep the reader waiting.
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (!CHESSROOM_SANITIZED) {
            const rlimit limit{kAddressSpaceLimit, kAddressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::close(in[1]);
        ::close(out[0]);
        ::execl(CHESSROOM_RULES_TOOL, CHESSROOM_RULES_TOOL, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ToolRun run;
    // The output is drained while the input is still being written. Without this, both pipes could
    // fill up and each process would wait for the other. `run.output` belongs to this thread until
    // the join.
    std::thread reader([&run, fd = out[0]] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            run.output.append(buffer, static_cast<size_t>(n));
    });
    const std::string block(1024 * 1024, 'x');
    // A short write counts as a failure and stops the sending, so the program is not judged on
    // partial input.
    bool written = ::write(in[1], head.data(), head.size()) == static_cast<ssize_t>(head.size());
    for (int i = 0; written && i < blocks; ++i)
        written = ::write(in[1], block.data(), block.size()) == static_cast<ssize_t>(block.size());
    if (written)
        written = ::write(in[1], tail.data(), tail.size()) == static_cast<ssize_t>(tail.size());
    ::close(in[1]);
    int status = 0;
    rusage usage{};
    for (;;) {
        if (::wait4(child, &status, WNOHANG, &usage) == child) {
            run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            break;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(deadline)) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The reader ends when the program's end of the pipe closes. It must be joined before the
    // descriptor is closed and `run` is returned, since it uses both.
    reader.join();
    ::close(out[0]);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxResidentKiB = usage.ru_maxrss;
    // A clean exit does not count if part of the input was not delivered.
    run.finished = run.finished && written;
    return run;
}

TEST(RulesToolLimits, ALineOf256MiBIsRefusedAndTheNextOneRead) {
    // The 256 MiB of 'x' extend the "fen " line, and the newline in the tail ends it. The line
    // alone is as large as the address space allowed, so it cannot be held whole. The FEN expected
    // below still shows e2e4, so skipping the line leaves the game as it was.
    const ToolRun run = runToolStreaming("play e2e4\nfen ", 256, "\ngetfen\n", 120);
    ASSERT_TRUE(run.finished) << "killed after " << run.seconds << " s";
    EXPECT_EQ(run.output,
              "ok\nerror: the line is longer than 1 MiB (1048576 bytes); it was skipped, give one "
              "command per shorter line\nrnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 "
              "1 \n");
    // Half the length of the line, so even a sanitized build, which has no address limit, fails if
    // it stores the line.
    EXPECT_LT(run.maxResidentKiB, 128 * 1024) << "peak resident memory in KiB";
}

}  // namespace
}  // namespace chessroom::tools
