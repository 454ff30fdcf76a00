// A view at rest gives frames that do not change: every damped motion of the camera takes its
// target once it is within an invisible tolerance, and a projection blend between matrices that
// differ by rounding only ends at once. The renderer then skips the unchanged frames.
#include <gtest/gtest.h>

#include <cstring>

#include "game/main_script.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

using platform::Mat4;

class CameraSettleTest : public ScriptFixture {
  protected:
    platform::Camera* camera() { return controller().gameCamera(); }
    // What the frame shows of the camera: its world-to-camera matrix and projection.
    struct View {
        Mat4 world, projection;
        bool operator==(const View& o) const {
            return std::memcmp(&world, &o.world, sizeof world) == 0 &&
                   std::memcmp(&projection, &o.projection, sizeof projection) == 0;
        }
    };
    View view() { return {camera()->worldToCamera(), camera()->projection()}; }
    // Frames until the view stops changing for a second; answers the seconds it moved, or a
    // negative value when it never rested within `seconds`.
    double secondsUntilStill(double seconds) {
        View last = view();
        int still = 0;
        const int limit = static_cast<int>(seconds * 60);
        for (int frame = 1; frame <= limit; ++frame) {
            host_->runFrame();
            const View now = view();
            still = now == last ? still + 1 : 0;
            last = now;
            if (still == 60) return (frame - 60) / 60.0;
        }
        return -1;
    }
};

TEST_F(CameraSettleTest, EveryPlayAndCloseUpViewComesToRestExactly) {
    run(startGame(1));
    controller().tossDone = true;
    // The flight into the game: the in-game anchor's smoothing times are 0.3 s, and the
    // projection blends in 5 s from the menu's perspective to the play view's framing.
    const double intoGame = secondsUntilStill(8);
    EXPECT_GE(intoGame, 0) << "the in-game view never came to rest";
    EXPECT_LT(intoGame, 5.5);
    // Each switch: the projection blend (0.5 s to the top view, 5 s back), and the flight,
    // whose last visible step comes a few tenths of a second before the limit.
    const struct {
        game::CAMERA_MODE mode;
        const char* name;
        double restsWithin;
    } views[] = {{game::TOP, "top", 1.5},
                 {game::NORMAL, "3D again", 5.5},
                 // From the play view's framing back to the scene's perspective: 5 s.
                 {game::CUSTOMIZE, "customize", 5.5},
                 {game::BOARD_CUSTOMIZE, "board customize", 2.0}};
    for (const auto& v : views) {
        controller().cameraSwitchMode(v.mode);
        const double moved = secondsUntilStill(12);
        EXPECT_GE(moved, 0) << v.name << " never came to rest";
        EXPECT_LT(moved, v.restsWithin) << v.name;
    }
}

TEST_F(CameraSettleTest, ABlendBetweenMatricesThatDifferByRoundingEndsAtOnce) {
    run(startGame(1) + "wait 6\n");
    Mat4 target = camera()->projection();
    for (float& v : target.m) v *= 1.0f + 1e-7f;
    controller().BlendToMatrix(target, 5);
    EXPECT_EQ(std::memcmp(&camera()->projection(), &target, sizeof target), 0);
    // A real blend still takes its time.
    controller().cameraSwitchMode(game::TOP);
    host_->runFrame();
    EXPECT_NE(std::memcmp(&camera()->projection(), &controller().camera().ortho(), sizeof target),
              0);
}

// The menu's sway is the only motion there once the camera is home, and it says so to the
// renderer (which may draw it less often); a flight is never marked.
TEST_F(CameraSettleTest, OnlyTheMenuSwayOfACameraAtHomeIsMarkedAsAmbientMotion) {
    platform::Renderer& renderer = session_->runtime().renderer();
    const auto markedOverFrames = [&](int frames) {
        int marked = 0;
        for (int i = 0; i < frames; ++i) {
            host_->runFrame();
            marked += renderer.takeAmbientMotion() ? 1 : 0;
        }
        return marked;
    };
    // The camera comes home in about 3.5 s after the start (0.8 s smoothing from afar).
    run("until screen MainMenu 30\nwait 5\n");
    EXPECT_EQ(markedOverFrames(30), 30);
    run(startGame(1));
    EXPECT_EQ(markedOverFrames(60), 0);  // the flight into the game and the board
}

}  // namespace
}  // namespace chessroom::testing
