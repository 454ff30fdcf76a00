// The settings screen's page slider and the background music player.
#include "ui/settings_components.h"

#include <gtest/gtest.h>

#include "platform/audio_source.h"
#include "platform/backend.h"
#include "widget_fixture.h"

namespace chessroom::ui {
namespace {

using platform::Node;

// These tests drive the two widgets in a headless runtime, where time passes only when a test
// steps it. The page tests build a panel with two pages and two arrows, switch pages on the
// component and read positions after some frames. The music tests give the runtime a fake audio
// backend, change the controller's volume between steps and watch the audio source. In both, the
// widget gets its controller handle before the first frame runs.
class SettingsPagesTest : public testing::WidgetFixture {
  protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Node* panel = uiNode("BG", {0, 0});
        page1 = uiNode("Group1", {0, 40}, panel);
        page2 = uiNode("Group2", {0, 40}, panel);
        left = uiNode("ArrowLeft", {-300, 0}, panel);
        right = uiNode("ArrowRight", {300, 0}, panel);
        // Only the controller is handed over. The pages and arrows are never passed in, so the
        // node names and their place under the panel are part of the set-up.
        pages = panel->add<settingsSwitchGroup>();
        pages->controller = controllerHandle();
    }
    float x(Node* n) { return n->get<platform::RectTransform>()->anchoredPosition.x; }
    float y(Node* n) { return n->get<platform::RectTransform>()->anchoredPosition.y; }

    Node *page1 = nullptr, *page2 = nullptr, *left = nullptr, *right = nullptr;
    settingsSwitchGroup* pages = nullptr;
};

TEST_F(SettingsPagesTest, OpensOnPageOneWithOnlyTheRightArrow) {
    // The first frame has to run before the positions mean anything: page 2 was created at x = 0,
    // and it is the component that moves it to 1000, one page width to the right.
    frames(1);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    EXPECT_FLOAT_EQ(x(page1), 0);
    EXPECT_FLOAT_EQ(x(page2), 1000);
}

TEST_F(SettingsPagesTest, SlidesToPageTwoAndBackKeepingTheHeights) {
    frames(1);
    ASSERT_TRUE(pages->call("showGroup2"));
    // No frame runs between the call and these checks, so the arrows must swap at once, not when
    // the slide ends.
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    // Three frames are 0.05 s, too short to finish, so a page that jumped straight to its target
    // would fail the next checks.
    frames(3);
    EXPECT_LT(x(page1), 0);  // on its way out to the left
    EXPECT_GT(x(page1), -1000);
    EXPECT_NEAR(x(page2) - x(page1), 1000, 1e-3);  // the pages move as one strip
    frames(60);
    EXPECT_NEAR(x(page1), -1000, 0.1);
    EXPECT_NEAR(x(page2), 0, 0.1);
    EXPECT_FLOAT_EQ(y(page1), 40);
    EXPECT_FLOAT_EQ(y(page2), 40);

    ASSERT_TRUE(pages->call("showGroup1"));
    frames(60);
    EXPECT_NEAR(x(page1), 0, 0.1);
    EXPECT_NEAR(x(page2), 1000, 0.1);
    EXPECT_FALSE(left->activeSelf());
}

TEST_F(SettingsPagesTest, SlidesWhileTheGameIsPaused) {
    frames(1);
    // With a time scale of 0 a slide driven by scaled time would never leave its start, and page 2
    // would still be at 1000 after the 60 frames.
    rt.clock().setTimeScale(0);  // the real clock drives the pages
    pages->showGroup2();
    frames(60);
    EXPECT_NEAR(x(page2), 0, 0.1);
}

// The controller's music volume, read by the player by name.
class MusicController : public platform::ComponentOf<MusicController> {
  public:
    static constexpr const char* kTypeName = "mainScript";
    float musicVol = 0.75f;
    // The field is registered by address, so a test changes the volume by assigning to musicVol.
    void describe(platform::NameRegistry& r) override { r.field("musicVol", &musicVol); }
};

class MusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The failure list is shared by the whole process. What an earlier test left there would
        // fail the check in TearDown.
        platform::clearCheckFailures();
        auto audio = std::make_unique<platform::HeadlessAudio>();
        // The length is set before the move, since the runtime owns the backend afterwards and
        // this pointer is null.
        audio->defaultLength = 2.0;
        rt.setAudio(std::move(audio));
        controller = rt.scene().createNode("mainScriptObj")->add<MusicController>();
        Node* music = rt.scene().createNode("music");
        source = music->add<platform::AudioSource>();
        player = music->add<musicPlayer>();
        player->controller = platform::Handle<platform::Component>(controller->shared_from_this());
    }
    void TearDown() override { EXPECT_TRUE(platform::checkFailures().empty()); }

    platform::Runtime rt;
    MusicController* controller = nullptr;
    platform::AudioSource* source = nullptr;
    musicPlayer* player = nullptr;
};

TEST_F(MusicPlayerTest, PlaysTheTrackAndStartsItAgainWhenItEnds) {
    rt.step(0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, "Musics/chess001");
    // Together with the first step this makes 2.6 s, so a source that is still playing must have
    // been started a second time.
    rt.run(25, 0.1);  // past the end of the 2 s clip
    EXPECT_TRUE(source->isPlaying());
    // The first 23 characters end right after the clip name, which leaves the volume out of the
    // comparison.
    EXPECT_EQ(player->describeState().substr(0, 23), "playing=1 clip=chess001");
}

TEST_F(MusicPlayerTest, StartsNoTrackAtVolumeZeroButLetsTheCurrentOneEnd) {
    controller->musicVol = 0;
    rt.run(5, 0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(player->describeState(), "playing=0 clip=none volume=1.00");

    controller->musicVol = 0.5f;
    rt.step(0.1);
    ASSERT_TRUE(source->isPlaying());
    controller->musicVol = 0;  // the slider goes to 0 during the track
    rt.step(0.1);
    EXPECT_TRUE(source->isPlaying());
    // The 2 s clip runs out during these 2.5 s, and at volume 0 no new start follows.
    rt.run(25, 0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MusicPlayerTest, AMissingClipStaysSilentAndIsTriedAgain) {
    auto audio = std::make_unique<platform::HeadlessAudio>();
    // An empty length stands for a clip that does not exist. The backend from SetUp is replaced
    // before the first step, so the player never sees the clip as present.
    audio->setClipLength("Musics/chess001", std::nullopt);
    rt.setAudio(std::move(audio));
    rt.run(3, 0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip, "Musics/chess001");
}

}  // namespace
}  // namespace chessroom::ui
