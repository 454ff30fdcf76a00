// Runs a play script: one command per line, against a host that owns the game and steps its
// frames. The runner knows the command language and the timing; the host knows the game.
// Both the headless mode and the windowed mode drive the same runner through this interface.
//
// Commands (arguments separated by blanks; lines starting with '#' and blank lines are skipped):
//   wait S                       run frames for S seconds at the host's fixed step
//   tap SQUARE                   press and release the primary pointer over a board square
//   taphead SQUARE               the same over the head of the piece standing on SQUARE
//   drag FROM TO                 press on the piece on FROM, move over several frames to the
//                                square TO and release there
//   click PATH                   click the button or toggle at that scene path
//   slider PATH VALUE            set a slider as a user would
//   type PATH TEXT               set a text input (TEXT is the rest of the line)
//   call NAME [ARG]              call a controller operation registered under NAME
//   back                         the platform's back key
//   until CONDITION TIMEOUT      run frames until the condition holds, or fail
//                                conditions: screen NAME | waiting | over | idle |
//                                thinking (the computer's answer is on its way) |
//                                highscores (no high-score request running; paced to real
//                                time while one runs, since replies come in real time)
//   print WHAT [KEY]             fen | screen | moves | turn | selected (the square of the
//                                selected piece, empty for none) | over | stats | customize |
//                                music | prefs KEY | clock ("clock=off", or "clock=10+5
//                                white=S black=S running=white|black|none
//                                fallen=white|black|none", seconds left) | layout (one line per
//                                square "a1 x y w h", then one per visible control or card "control
//                                PATH x y w h", then one per piece's body "piece Piece_e2 x y w
//                                h"; pixels from the screen's top left, CSS pixels in the page) |
//                                touch (one line per control that takes taps "target PATH x y w
//                                h", then one per visible text "text PATH SIZE", its font size;
//                                the same pixels) | overflow (one
//                                line per visible text that does not fit its rectangle or leaves
//                                its control or card: "overflow PATH needW needH w h [HOLDER]";
//                                none when all fit) | highscores
//                                (one line per shown row, RANK<TAB>NAME<TAB>SCORE<TAB>you=0|1, or
//                                "error TEXT", or "busy" while a request runs)
//   autoplay GAMES CAP [LEVELS]  engine plays both sides through the input path (soak)
// Hosts may add commands of their own (the window adds `shot FILE`) through `extraCommand`.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace chessroom::app {

// What the runner needs from a running game. Every call that can fail answers an error text,
// "" when it went well; the text says what was wrong.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    // Seconds of real time that one frame stands for.
    virtual double frameStep() const = 0;
    // Runs one frame of the whole scene.
    virtual void runFrame() = 0;

    virtual std::string tapSquare(const std::string& square) = 0;
    virtual std::string tapPieceHead(const std::string& square) = 0;
    virtual std::string dragPiece(const std::string& from, const std::string& to) = 0;
    virtual std::string clickPath(const std::string& path) = 0;
    virtual std::string setSlider(const std::string& path, float value) = 0;
    virtual std::string typeText(const std::string& path, const std::string& text) = 0;
    // `arg` is the argument text as written, absent when the line has none.
    virtual std::string callOperation(const std::string& name,
                                      const std::optional<std::string>& arg) = 0;
    virtual std::string pressBack() = 0;

    // Answers whether the condition holds now; an unknown condition sets `error`.
    virtual bool conditionHolds(const std::string& condition, const std::string& argument,
                                std::string& error) = 0;
    // The line `print` writes; an unknown item sets `error`.
    virtual std::string printLine(const std::string& what, const std::string& argument,
                                  std::string& error) = 0;

    // Plays `games` whole games with the engine answering for every side, each stopped after
    // `moveCap` moves of both sides together; `levels` lists the levels to cycle through.
    // Writes one line per game to `out`. Answers an error text, "" when every game ended.
    virtual std::string autoplay(int games, int moveCap, const std::vector<int>& levels,
                                 std::ostream& out) = 0;

    // A command the runner does not know. Answers false when the host does not know it
    // either; otherwise sets `error` ("" when it went well).
    virtual bool extraCommand(const std::string& command, const std::string& rest,
                              std::string& error) {
        (void)command;
        (void)rest;
        (void)error;
        return false;
    }
};

struct ScriptResult {
    bool ok = true;
    int failedLine = 0;  // 1-based line number of the failing command
    std::string error;   // "line N: ..." when !ok
};

class ScriptRunner {
  public:
    explicit ScriptRunner(ScriptHost& host) : host_(host) {}

    // Runs every line; stops at the first failure. `print` lines go to `out`.
    ScriptResult run(std::istream& script, std::ostream& out);
    // Runs one command line (no comment handling). Answers an error text or "".
    std::string runLine(const std::string& line, std::ostream& out);

  private:
    std::string runFramesFor(double seconds);
    std::string runUntil(const std::string& condition, const std::string& argument, double timeout);

    ScriptHost& host_;
};

}  // namespace chessroom::app
