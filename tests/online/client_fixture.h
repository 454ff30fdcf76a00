// A headless scene with the "HighScores" screen and the high-score client on
// "HighScoresScriptObj", talking to a fake HTTP client (or the real one for loopback runs).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/tg_high_scores_script.h"
#include "platform/check.h"
#include "platform/http_client.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/high_scores_screen.h"
#include "ui/scene_canvas_builder.h"
#include "ui/screen_style.h"

namespace chessroom::online::testing {

// Stands in for the controller the screen's back button is bound to.
class BackTarget : public platform::ComponentOf<BackTarget> {
  public:
    static constexpr const char* kTypeName = "mainScript";
    void describe(platform::NameRegistry& r) override {
        r.op("backButtonFunctions", [] {});
    }
};

inline constexpr const char* kScreen = "Canvas/AllParent/HighScores/";

// Ten list lines "id,name,score" with scores from `top` down by `step`; `ownAt` (0-based)
// gets the id `ownId`.
inline std::string tenLines(int top, int step, int ownAt = -1, const std::string& ownId = "") {
    std::string body;
    for (int i = 0; i < 10; ++i) {
        const std::string id = i == ownAt ? ownId : std::to_string(500 + i);
        body += id + ",Name" + std::to_string(i) + "," + std::to_string(top - i * step) + "\n";
    }
    return body;
}

class ClientFixture : public ::testing::Test {
  protected:
    // `fake` false keeps the runtime's real HTTP client.
    void build(bool fake = true, platform::Vec2 screen = {1280, 720}) {
        platform::clearCheckFailures();
        platform::RuntimeConfig config;
        config.seed = 5;
        config.screenSize = screen;
        rt = std::make_unique<platform::Runtime>(config);
        if (fake) {
            auto client = std::make_unique<platform::FakeHttpClient>();
            http = client.get();
            rt->setHttp(std::move(client));
        }
        platform::Scene& scene = rt->scene();
        auto* back = scene.createNode("mainScriptObj")->add<BackTarget>();
        platform::Node* canvas = scene.createNode("Canvas");
        canvas->add<platform::Canvas>();
        canvas->add<platform::RectTransform>()->fillParent();
        canvas->add<ui::canvasScaler>();
        platform::Node* all = scene.createNode("AllParent", canvas);
        all->add<platform::RectTransform>()->fillParent();
        ui::CanvasBuilder b(scene, *back);
        ui::buildHighScoresScreen(b, b.panel(all, "HighScores", ui::palette::kBackdrop));
        client = scene.createNode("HighScoresScriptObj")->add<tgHighScoresScript>();
        rt->step(0);
    }
    void TearDown() override { EXPECT_TRUE(platform::checkFailures().empty()); }

    void useService(const std::string& url, const std::string& key = "sesame") {
        client->configure({url, key, ""});
    }
    // Answers every request still open: list requests with `list`, submits with "ok".
    void answerAll(const std::string& list, long listStatus = 200) {
        for (std::size_t i = 0; i < http->requests().size(); ++i) {
            const auto& r = http->requests()[i];
            if (r.result->done) continue;
            if (r.method == "GET")
                http->reply(i, listStatus, list);
            else
                http->reply(i, 200, "score received");
        }
    }
    void frames(int n = 3) { rt->run(n, 1.0 / 60); }
    // Lets every request finish against `list`, frame by frame.
    void settle(const std::string& list, long listStatus = 200) {
        for (int i = 0; i < 10; ++i) {
            answerAll(list, listStatus);
            frames(1);
        }
    }
    platform::Node* node(const std::string& path) { return rt->scene().find(kScreen + path); }
    bool shown(const std::string& path) {
        platform::Node* n = node(path);
        return n && n->activeInHierarchy();
    }
    int postCount() const {
        int n = 0;
        for (const auto& r : http->requests()) n += r.method == "POST";
        return n;
    }

    std::unique_ptr<platform::Runtime> rt;
    platform::FakeHttpClient* http = nullptr;
    tgHighScoresScript* client = nullptr;
};

}  // namespace chessroom::online::testing
