/*
 * Advances a real and a game clock together, one frame per call.
 */
#include "platform/clock.h"

#include <algorithm>

namespace chessroom::platform {

void Clock::advance(double realStep) {
    if (!(realStep > 0)) realStep = 0;  // also catches NaN
    // The cap comes before the scale: a 0.5 s step at scale 2 adds 2/3 s of game time but 0.5 s of
    // real time.
    double gameStep = std::min(realStep, kMaxGameStep) * static_cast<double>(timeScale_);
    realTime_ += realStep;
    gameTime_ += gameStep;
    realDelta_ = static_cast<float>(realStep);
    gameDelta_ = static_cast<float>(gameStep);
    ++frameCount_;
}

void Clock::setTimeScale(float scale) {
    timeScale_ = scale > 0 ? scale : 0.0f;
}

void Clock::markSceneStart() {
    sceneStartGame_ = gameTime_;
    sceneStartReal_ = realTime_;
}

}  // namespace chessroom::platform
