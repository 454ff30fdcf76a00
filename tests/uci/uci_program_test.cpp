// The chessroom-uci program as a GUI runs it: quit ends it at once, even in a deep search.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The program on two pipes.
class UciProgram {
  public:
    // Forks a child with one pipe as its standard input and the other as its standard output. When
    // a pipe cannot be made, pid_ stays -1 and started() is false.
    UciProgram() {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // If the child kept this write end of its own input, closeInput() in the parent would
            // never give it an end of file.
            close(in[1]);
            close(out[0]);
            const char* path = CHESSROOM_BINARY_DIR "/tools/uci/chessroom-uci";
            execl(path, path, static_cast<char*>(nullptr));
            // Reached only when execl fails. started() is true even then, as it tells only that
            // the fork worked; the status 127 shows the failure. _exit leaves the parent's copied
            // stdio buffers and exit handlers alone.
            _exit(127);
        }
        // The parent drops the child's ends; while it held out[1], read would never report the end
        // of the output.
        close(in[0]);
        close(out[1]);
        toProgram_ = in[1];
        fromProgram_ = out[0];
    }
    ~UciProgram() {
        // Once wait4 has collected the child, its pid may pass to another process, so it must not
        // be signalled any more.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(toProgram_);
        close(fromProgram_);
    }
    bool started() const { return pid_ > 0; }
    void closeInput() {
        close(toProgram_);
        // With -1 here the destructor's close does nothing, instead of closing a number that may
        // have been given out again.
        toProgram_ = -1;
    }
    void send(const std::string& text) {
        ASSERT_EQ(write(toProgram_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Reads until the output holds `text` or `limit` has passed.
    bool readUntil(const std::string& text, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        // output_ keeps what earlier calls read and is searched from its start, so text that has
        // already arrived counts at once.
        while (output_.find(text) == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{fromProgram_, POLLIN, 0};
            // A timeout or an interrupted poll goes back to the loop's head, where the time left
            // decides.
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(fromProgram_, buffer, sizeof buffer);
            if (n <= 0) return false;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Waits for the program's end; false when it is still running after `limit`.
    bool waitForExit(std::chrono::milliseconds limit, int& status) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            // WNOHANG returns at once while the program runs. wait4 also fills in the resource
            // usage that maxResidentKiB reads.
            if (wait4(pid_, &status, WNOHANG, &usage_) == pid_) {
                exited_ = true;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    // After waitForExit: the program's peak resident memory.
    long maxResidentKiB() const { return usage_.ru_maxrss; }
    const std::string& output() const { return output_; }

  private:
    rusage usage_{};
    pid_t pid_ = -1;
    int toProgram_ = -1;
    int fromProgram_ = -1;
    bool exited_ = false;
    std::string output_;
};

TEST(UciProgram, QuitDuringADeepSearchEndsTheProgramAtOnce) {
    UciProgram program;
    ASSERT_TRUE(program.started());
    program.send("uci\nsetoption name OwnBook value false\nposition startpos\ngo depth 30\n");
    ASSERT_TRUE(program.readUntil("info depth 6 ", std::chrono::milliseconds(30000)));
    const auto quitAt = Clock::now();
    program.send("quit\n");
    int status = 0;
    // The program ends within 100 ms; the bound leaves room for a sanitizer build on a busy
    // machine, and the measured time is printed.
    ASSERT_TRUE(program.waitForExit(std::chrono::milliseconds(2000), status));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - quitAt);
    std::printf("quit during a search: the program ended after %lld ms\n",
                static_cast<long long>(ms.count()));
    // A program ended by a signal is not WIFEXITED, so a crash on quit fails here however quick it
    // was.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(UciProgram, EndOfInputAnswersAFiniteSearchAndStopsAnInfiniteOne) {
    {
        UciProgram program;
        ASSERT_TRUE(program.started());
        program.send("setoption name OwnBook value false\nposition startpos\ngo depth 5\n");
        program.closeInput();
        int status = 0;
        ASSERT_TRUE(program.waitForExit(std::chrono::milliseconds(60000), status));
        // What the program wrote stays in the pipe after its end. Nothing reads during
        // waitForExit, so the whole output has to fit in the pipe's buffer, or the program would
        // block.
        EXPECT_TRUE(program.readUntil("info depth 5 ", std::chrono::milliseconds(1000)));
        EXPECT_TRUE(program.readUntil("bestmove", std::chrono::milliseconds(1000)));
    }
    UciProgram program;
    ASSERT_TRUE(program.started());
    program.send("position startpos\ngo infinite\nisready\n");
    ASSERT_TRUE(program.readUntil("readyok\n", std::chrono::milliseconds(10000)));
    program.closeInput();
    int status = 0;
    ASSERT_TRUE(program.waitForExit(std::chrono::milliseconds(2000), status));
    EXPECT_TRUE(program.readUntil("bestmove", std::chrono::milliseconds(1000)));
}

TEST(UciProgram, ALineOf256MiBIsRefusedAndTheNextOneRead) {
    UciProgram program;
    ASSERT_TRUE(program.started());
    program.send("isready\nposition ");
    const std::string block(1024 * 1024, 'x');
    // No newline comes between the blocks, so the program meets a single line of 256 MiB after the
    // word position.
    for (int i = 0; i < 256; ++i) program.send(block);
    program.send("\nisready\n");
    program.closeInput();
    const std::string expected =
        "readyok\ninfo string the line is longer than 1 MiB (1048576 bytes); it was skipped\n"
        "readyok\n";
    EXPECT_TRUE(program.readUntil(expected, std::chrono::milliseconds(120000))) << program.output();
    int status = -1;
    ASSERT_TRUE(program.waitForExit(std::chrono::milliseconds(10000), status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The bound is half the length of the line, so a program that stored all of it would fail.
    // Linux gives ru_maxrss in KiB.
    EXPECT_LT(program.maxResidentKiB(), 128 * 1024) << "peak resident memory in KiB";
}

}  // namespace
