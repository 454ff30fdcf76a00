// A headless runtime with a stand-in controller that registers the class-wide values the
// presentation widgets read by name, for the widget tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/check.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace chessroom::testing {

class StandInController : public platform::ComponentOf<StandInController> {
  public:
    static constexpr const char* kTypeName = "mainScript";
    float btnAnimValue = 0;
    bool bAnimateGui = true;
    float gameNamePos = 0;
    float deltaTimeCustom = 0;
    int totalDraws = 0;
    bool soundEnabled = true;
    std::string pauseStatsText;

    void describe(platform::NameRegistry& r) override {
        r.field("btnAnimValue", &btnAnimValue);
        r.field("bAnimateGui", &bAnimateGui);
        r.field("gameNamePos", &gameNamePos);
        r.field("deltaTimeCustom", &deltaTimeCustom);
        r.field("totalDraws", &totalDraws);
        r.field("soundEnabled", &soundEnabled);
        r.field("pauseStatsText", &pauseStatsText);
    }
    // The real controller computes the real-time frame delta first thing every frame.
    void update() override {
        if (platform::Runtime* rt = runtime()) deltaTimeCustom = rt->clock().realDelta();
    }
};

class WidgetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::clearCheckFailures();
        controllerNode = scene().createNode("mainScriptObj");
        controller = controllerNode->add<StandInController>();
    }
    void TearDown() override { EXPECT_TRUE(platform::checkFailures().empty()); }

    platform::Scene& scene() { return rt.scene(); }
    platform::Handle<platform::Component> controllerHandle() {
        return platform::Handle<platform::Component>(controller->shared_from_this());
    }
    // A UI node with a rectangle at `pos`.
    platform::Node* uiNode(const char* name, platform::Vec2 pos, platform::Node* parent = nullptr) {
        platform::Node* n = scene().createNode(name, parent);
        n->add<platform::RectTransform>()->anchoredPosition = pos;
        return n;
    }
    void frames(int n, double step = 1.0 / 60.0) { rt.run(n, step); }

    platform::Runtime rt;
    platform::Node* controllerNode = nullptr;
    StandInController* controller = nullptr;
};

}  // namespace chessroom::testing
