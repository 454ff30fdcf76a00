// The script host of the game: runs play scripts against a GameSession, feeding taps, clicks
// and the back key through the platform's input as a user's finger would, and reading the
// answers of `print` and `until` from the controller and the rules object.
#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/script_runner.h"
#include "game/game_session.h"

namespace Mirelk::Chess::Engine {
class ChessEngine;
}

namespace chessroom::app {

class GameScriptHost : public ScriptHost {
  public:
    GameScriptHost(game::GameSession& session, double fixedDt);
    ~GameScriptHost() override;

    double frameStep() const override { return fixedDt_; }
    void runFrame() override;
    std::string tapSquare(const std::string& square) override;
    std::string tapPieceHead(const std::string& square) override;
    std::string dragPiece(const std::string& from, const std::string& to) override;
    std::string clickPath(const std::string& path) override;
    std::string setSlider(const std::string& path, float value) override;
    std::string typeText(const std::string& path, const std::string& text) override;
    std::string callOperation(const std::string& name,
                              const std::optional<std::string>& arg) override;
    std::string pressBack() override;
    bool conditionHolds(const std::string& condition, const std::string& argument,
                        std::string& error) override;
    std::string printLine(const std::string& what, const std::string& argument,
                          std::string& error) override;
    std::string autoplay(int games, int moveCap, const std::vector<int>& levels,
                         std::ostream& out) override;

    // Screen point of a square's centre through the current camera; false when off screen.
    bool squareScreenPoint(const std::string& square, platform::Vec2& point) const;
    // Screen point of the piece on `square` at `fraction` of its height (0 its foot, 1 the top
    // of its head); false when no piece stands there or the point is off screen.
    bool pieceScreenPoint(const std::string& square, float fraction, platform::Vec2& point) const;
    // Where a finger taps to mean `square`: the body of the piece on it, else a visible part
    // of the square (checked through the game's own picking); false when off the screen.
    bool tapPointFor(const std::string& square, platform::Vec2& point) const;
    // The `print layout` text for the current view; rectangles in pixels divided by
    // `pixelsPerReported` (the page reports CSS pixels).
    std::string layoutText(float pixelsPerReported = 1) const;
    // The `print touch` text: the tap targets and the texts' sizes, in the same pixels.
    std::string touchText(float pixelsPerReported = 1) const;

  private:
    bool screenPointOf(platform::Vec3 world, platform::Vec2& point) const;
    std::string playOneGame(int index, int level, bool humanWhite, int moveCap, std::ostream& out);
    std::string runFramesUntil(const std::function<bool()>& done, double seconds,
                               const std::string& what);

    // Holds a frame back until real time has caught up with it: the high-score replies come
    // in real time, so `until highscores T` waits about T real seconds even headless.
    void paceToRealTime();

    game::GameSession& session_;
    double fixedDt_;
    std::chrono::steady_clock::time_point lastPacedFrame_{};
    std::unique_ptr<Mirelk::Chess::Engine::ChessEngine> helperEngine_;
};

// Runs the script file against a fresh session; prints `print` lines to `out` and errors to
// `err`. Answers the process exit code (0 when every line ran).
int runScriptFile(const std::string& scriptPath, const game::GameSessionConfig& config,
                  double fixedDt, std::ostream& out, std::ostream& err);

}  // namespace chessroom::app
