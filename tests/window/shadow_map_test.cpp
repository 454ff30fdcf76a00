// The lamp's shadow map: drawn again only when something that casts a shadow moved, never
// for a frame that is redrawn as it was, and not at all with the low graphics setting.
#include <gtest/gtest.h>

#include "app/catalog_asset_source.h"
#include "gl_test_support.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render_components.h"
#include "platform/runtime.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window_host.h"

namespace chessroom::platform::window {
namespace {

class ShadowMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GlWindow probe;
        const std::string error = testing::openTestWindow(probe, 64, 64);
        if (!error.empty()) CHESSROOM_NO_GL_CONTEXT() << "no GL context: " << error;
        probe.close();
        HostConfig config;
        config.window.width = 160;
        config.window.height = 100;
        config.window.hidden = true;
        config.audio = false;
        ASSERT_EQ(host_.open(config), "");
        host_.install(runtime_);
        Node* cam = runtime_.scene().createNode("Camera");
        cam->add<Camera>();
        cam->setPosition({0, 8, -10});
        // A flat piece on the board under the lamp, and one shadow blob beside it.
        piece_ = runtime_.scene().createNode("piece");
        piece_->setPosition({0, 1, 0});
        auto* r = piece_->add<MeshRenderer>();
        r->mesh = "Shared/pieceShadow";
        r->materials.push_back(makeMaterial("piece"));
        material_ = r->materials[0].get();
    }
    long draws() { return host_.renderer()->counters().shadowDraws; }
    void frame() { host_.frame(runtime_, 1.0 / 60); }

    app::CatalogAssetSource assets_;
    WindowHost host_{assets_};
    Runtime runtime_;
    Node* piece_ = nullptr;
    Material* material_ = nullptr;
};

TEST_F(ShadowMapTest, IsDrawnAgainOnlyWhenACasterMoves) {
    frame();
    EXPECT_EQ(draws(), 1);
    host_.renderer()->invalidate();  // the same picture drawn again
    frame();
    EXPECT_EQ(draws(), 1);
    material_->color = {1, 0.5f, 0.5f, 1};  // drawn anew, but nothing moved
    frame();
    EXPECT_EQ(draws(), 1);
    piece_->setPosition({0.5f, 1, 0});
    frame();
    EXPECT_EQ(draws(), 2);
}

TEST_F(ShadowMapTest, LowGraphicsDrawsNoShadowMap) {
    host_.renderer()->setGraphicsHigh(false);
    frame();
    piece_->setPosition({0.5f, 1, 0});
    frame();
    EXPECT_EQ(draws(), 0);
    EXPECT_EQ(host_.renderer()->lighting.antialias, 0);
    EXPECT_EQ(host_.renderer()->lighting.exposure, 0.0f);
    host_.renderer()->setGraphicsHigh(true);
    frame();
    EXPECT_EQ(draws(), 1);
}

}  // namespace
}  // namespace chessroom::platform::window
