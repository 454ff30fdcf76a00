// The game clock, which follows the time scale, and the real clock.
//
// Headless runs are deterministic: real time advances by the frame's step, not by the wall
// clock. Game time advances by min(real step, maxStep) x time scale, so a time scale of 0
// stops game time, the game delta, positive scheduled delays and game-time waits.
#pragma once

namespace chessroom::platform {

class Clock {
  public:
    // Longest game step of one frame (a long stall does not make animations jump).
    static constexpr double kMaxGameStep = 1.0 / 3.0;

    void advance(double realStep);

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);  // negative values count as 0

    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    float gameDelta() const { return gameDelta_; }
    float realDelta() const { return realDelta_; }
    long frameCount() const { return frameCount_; }
    // Since the current scene was started (game and real clock).
    double gameTimeSinceSceneStart() const { return gameTime_ - sceneStartGame_; }
    double realTimeSinceSceneStart() const { return realTime_ - sceneStartReal_; }
    void markSceneStart();

  private:
    float timeScale_ = 1;
    double gameTime_ = 0;
    double realTime_ = 0;
    float gameDelta_ = 0;
    float realDelta_ = 0;
    long frameCount_ = 0;
    double sceneStartGame_ = 0;
    double sceneStartReal_ = 0;
};

}  // namespace chessroom::platform
