// The browser plays scripts one shown frame per call: `wait` and `until` spread over calls,
// every other command runs as in the desktop's runner, and failures name the line.
#include "app/stepped_script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace chessroom::app {
namespace {

// Counts frames; "ready" holds from frame `readyAt` on; `print frames` answers the count.
class CountingHost : public ScriptHost {
  public:
    // At 0.1 s per frame a script's seconds turn into small frame counts: `wait 0.3` is three
    // frames.
    double frameStep() const override { return 0.1; }
    void runFrame() override { ++frames; }
    std::string tapSquare(const std::string& square) override {
        taps += square + " ";
        // An empty string means success in these commands; any other text is the error the runner
        // reports.
        return "";
    }
    std::string tapPieceHead(const std::string& square) override { return tapSquare(square); }
    std::string dragPiece(const std::string&, const std::string&) override { return ""; }
    std::string clickPath(const std::string&) override { return ""; }
    std::string setSlider(const std::string&, float) override { return ""; }
    std::string typeText(const std::string&, const std::string&) override { return ""; }
    std::string callOperation(const std::string& name, const std::optional<std::string>&) override {
        return name == "missing" ? "no operation 'missing'" : "";
    }
    std::string pressBack() override { return ""; }
    bool conditionHolds(const std::string& condition, const std::string&,
                        std::string& error) override {
        // An unknown name is reported through the error text. The return value still depends only
        // on the frame count.
        if (condition != "ready") error = "unknown condition '" + condition + "'";
        return frames >= readyAt;
    }
    std::string printLine(const std::string& what, const std::string&, std::string&) override {
        return what + "=" + std::to_string(frames);
    }
    std::string autoplay(int, int, const std::vector<int>&, std::ostream&) override { return ""; }

    long frames = 0;
    long readyAt = 0;
    std::string taps;
};

// Advances until the runner stops; answers how many calls took a frame.
int runToEnd(SteppedScriptRunner& runner, std::ostream& out) {
    // The last call, which returns Done or Failed, is not counted, even though it may run
    // commands.
    int calls = 0;
    while (runner.advance(out) == SteppedScriptRunner::State::Running) ++calls;
    return calls;
}

TEST(SteppedScriptRunner, WaitTakesOneFramePerCallAndTheRestRunsBetween) {
    CountingHost host;
    SteppedScriptRunner runner(host, "# a comment\n\ntap e2\nwait 0.3\nprint frames\ntap e4\n");
    std::ostringstream out;
    // The first call skips the comment and the blank line, taps e2 and goes on into the wait,
    // where it stops after one frame.
    EXPECT_EQ(runner.advance(out), SteppedScriptRunner::State::Running);
    EXPECT_EQ(host.frames, 1);
    EXPECT_EQ(host.taps, "e2 ");
    // Two more calls finish the three frames of the wait. The call after them takes no frame: it
    // prints, taps e4 and ends the script. Rounding in 0.3 / 0.1 must neither add nor drop a
    // frame.
    EXPECT_EQ(runToEnd(runner, out), 2);
    EXPECT_EQ(runner.state(), SteppedScriptRunner::State::Done);
    EXPECT_EQ(out.str(), "frames=3\n");
    EXPECT_EQ(host.taps, "e2 e4 ");
}

TEST(SteppedScriptRunner, UntilRunsFramesUntilTheConditionHolds) {
    CountingHost host;
    host.readyAt = 4;
    SteppedScriptRunner runner(host, "until ready 10\nprint frames\n");
    std::ostringstream out;
    // Frames 1 to 4 take one call each. The fifth call finds the condition true at frame 4, so it
    // moves on to the print without another frame.
    EXPECT_EQ(runToEnd(runner, out), 4);
    EXPECT_EQ(out.str(), "frames=4\n");
}

TEST(SteppedScriptRunner, FailuresNameTheLineAsTheDesktopRunnerDoes) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\nuntil ready 0.5\n",
         "line 2: until ready: the condition did not hold within 0.5 s"},
        {"until ready\n",
         "line 1: until needs a condition and a timeout in seconds (until over 60)"},
        {"wait soon\n", "line 1: wait needs a number of seconds (wait 1.5)"},
        {"until sunrise 1\n", "line 1: unknown condition 'sunrise'"},
        {"\ncall missing\n", "line 2: no operation 'missing'"},
    };
    for (const Case& c : cases) {
        CountingHost host;
        // Frame 1000 is 100 s away, far beyond the timeouts in these scripts, so "ready" never
        // holds.
        host.readyAt = 1000;
        SteppedScriptRunner runner(host, c.script);
        std::ostringstream out;
        runToEnd(runner, out);
        EXPECT_EQ(runner.state(), SteppedScriptRunner::State::Failed) << c.script;
        EXPECT_EQ(runner.result().error, c.error) << c.script;
    }
}

TEST(SteppedScriptRunner, AnUnknownCommandFailsWithTheDesktopRunnersMessage) {
    CountingHost host;
    std::ostringstream out;
    // The expected message comes from the desktop runner itself, so its wording can change without
    // touching this test. A single line run this way carries no line number; the prefix is added
    // in the comparison below.
    const std::string desktop = ScriptRunner(host).runLine("jump e4", out);
    // An empty answer would mean the command was accepted, and there would be no message to
    // compare.
    ASSERT_FALSE(desktop.empty());
    SteppedScriptRunner runner(host, "wait 0.1\njump e4\n");
    runToEnd(runner, out);
    EXPECT_EQ(runner.result().error, "line 2: " + desktop);
}

TEST(SteppedScriptRunner, TheSameScriptPrintsWhatTheBlockingRunnerPrints) {
    const std::string script = "tap e2\nwait 0.5\nprint frames\nuntil ready 2\nprint frames\n";
    CountingHost stepped, blocking;
    // The wait ends at frame 5 and the condition holds from frame 9, within the 20 frames that 2 s
    // allow. Both runners should therefore print frames=5 and then frames=9.
    stepped.readyAt = blocking.readyAt = 9;
    std::ostringstream steppedOut, blockingOut;
    SteppedScriptRunner runner(stepped, script);
    runToEnd(runner, steppedOut);
    std::istringstream in(script);
    EXPECT_TRUE(ScriptRunner(blocking).run(in, blockingOut).ok);
    EXPECT_EQ(steppedOut.str(), blockingOut.str());
    // Equal output alone would not show extra frames run after the last print, so the totals are
    // compared too.
    EXPECT_EQ(stepped.frames, blocking.frames);
}

}  // namespace
}  // namespace chessroom::app
