// The table mirror: the mirrored camera's view and its oblique near plane against values
// worked out by hand for a camera at (0, 5, -10) above a table top at the origin, the
// recursion guard, the render state around the extra render, and the disabled cases.
#include "ui/diffuse_reflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/game_session.h"
#include "platform/backend.h"
#include "platform/check.h"
#include "platform/node.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace chessroom::ui {
namespace {

using platform::Camera;
using platform::Mat4;
using platform::Node;
using platform::Vec3;
using platform::Vec4;

constexpr float kEps = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

// What the renderer saw of each reflection render, taken while it ran.
struct RenderRecord {
    Camera* camera = nullptr;
    Mat4 worldToCamera;
    Mat4 projection;
    Vec3 position;
    Vec3 euler;
    bool invertCulling = false;
    int pixelLights = -1;
};

// Records each requested render and, like a real renderer, tells the objects the camera
// is about to draw them, so a reflection render reaches the surface again.
class RecordingRenderer : public platform::HeadlessRenderer {
  public:
    void renderCamera(platform::Scene& scene, Camera& camera) override {
        HeadlessRenderer::renderCamera(scene, camera);
        records.push_back({&camera, camera.worldToCamera(), camera.projection(),
                           camera.node()->position(), camera.node()->eulerAngles(), invertCulling(),
                           pixelLightCount()});
        platform::notifyWillRender(scene, camera);
    }
    std::vector<RenderRecord> records;
};

class DiffuseReflectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto r = std::make_unique<RecordingRenderer>();
        renderer_ = r.get();
        runtime_.setRenderer(std::move(r));
        platform::Scene& scene = runtime_.scene();
        Node* camNode = scene.createNode("Camera");
        camera_ = camNode->add<Camera>();
        camNode->setPosition({0, 5, -10});
        table_ = scene.createNode("table1parent");
        surface_ = table_->add<platform::MeshRenderer>();
        surface_->mesh = "Tables/table1top";
        material_ = platform::makeMaterial("table1parent");
        material_->setTexture(DiffuseReflection::kReflectionSlot, nullptr);
        surface_->materials.push_back(material_);
        mirror_ = table_->add<DiffuseReflection>();
    }

    void draw() { platform::notifyWillRender(runtime_.scene(), *camera_); }
    platform::TexturePtr slot() const {
        return material_->textures.at(DiffuseReflection::kReflectionSlot);
    }

    platform::Runtime runtime_;
    RecordingRenderer* renderer_ = nullptr;
    Camera* camera_ = nullptr;
    Node* table_ = nullptr;
    platform::MeshRenderer* surface_ = nullptr;
    platform::MaterialPtr material_;
    DiffuseReflection* mirror_ = nullptr;
};

TEST(DiffuseReflectionMath, ReflectionMatrixMirrorsPointsInThePlane) {
    Mat4 r;
    DiffuseReflection::CalculateReflectionMatrix(r, {0, 1, 0, -0.07f});
    expectNear(r.multiplyPoint3x4({1, 2, 3}), {1, -1.86f, 3});
    expectNear(r.multiplyVector({0, 1, 0}), {0, -1, 0});
    // A tilted plane x = 1 (normal +x, d = -1).
    DiffuseReflection::CalculateReflectionMatrix(r, {1, 0, 0, -1});
    expectNear(r.multiplyPoint3x4({3, 4, 5}), {-1, 4, 5});
    EXPECT_EQ(r.at(3, 3), 1);
    EXPECT_EQ(r.at(3, 0), 0);
}

TEST(DiffuseReflectionMath, SignIsMinusOneZeroOrOne) {
    EXPECT_EQ(DiffuseReflection::sgn(-3.5f), -1);
    EXPECT_EQ(DiffuseReflection::sgn(0.0f), 0);
    EXPECT_EQ(DiffuseReflection::sgn(0.2f), 1);
}

TEST_F(DiffuseReflectionTest, MirrorCameraSeesTheWorldReflectedInTheRaisedPlane) {
    draw();
    ASSERT_EQ(renderer_->records.size(), 1u);
    const RenderRecord& rec = renderer_->records[0];
    // World (1, 2, 3) mirrored in y = 0.07 is (1, -1.86, 3); seen from (0, 5, -10) looking
    // along +z that is (1, -6.86, 13) ahead, i.e. view z = -13.
    expectNear(rec.worldToCamera.multiplyPoint3x4({1, 2, 3}), {1, -6.86f, -13});
    // Placed at the mirrored position while it rendered, then put back.
    expectNear(rec.position, {0, -4.86f, -10});
    expectNear(rec.camera->node()->position(), {0, 5, -10});
    expectNear(rec.euler, {0, 0, 0});
}

TEST_F(DiffuseReflectionTest, ObliqueNearPlaneLiesOnTheRaisedMirrorPlane) {
    draw();
    ASSERT_EQ(renderer_->records.size(), 1u);
    const RenderRecord& rec = renderer_->records[0];
    // The plane in the mirror camera's view space: (0, -1, 0, -4.93).
    const Vec4 plane = mirror_->CameraSpacePlane(*rec.camera, {0, 0, 0}, {0, 1, 0}, 1);
    EXPECT_NEAR(plane.x, 0, kEps);
    EXPECT_NEAR(plane.y, -1, kEps);
    EXPECT_NEAR(plane.z, 0, kEps);
    EXPECT_NEAR(plane.w, -4.93f, kEps);
    auto clipZ = [&rec](Vec3 world) {
        const Vec3 v = rec.worldToCamera.multiplyPoint3x4(world);
        const Vec4 c = rec.projection.multiply({v.x, v.y, v.z, 1});
        return c.z / c.w;
    };
    // On the raised plane: exactly the near plane. Above it: inside. On the table top
    // itself (below the raised plane): clipped away.
    EXPECT_NEAR(clipZ({0, 0.07f, 10}), -1, 1e-3f);
    const float above = clipZ({0, 1, 10});
    EXPECT_GT(above, -1);
    EXPECT_LT(above, 1);
    EXPECT_LT(clipZ({0, 0, 10}), -1);
}

TEST_F(DiffuseReflectionTest, RenderStateAroundTheExtraRenderIsSetAndRestored) {
    renderer_->setPixelLightCount(3);
    draw();
    ASSERT_EQ(renderer_->records.size(), 1u);
    const RenderRecord& rec = renderer_->records[0];
    EXPECT_TRUE(rec.invertCulling);
    EXPECT_EQ(rec.pixelLights, 0);
    EXPECT_FALSE(renderer_->invertCulling());
    EXPECT_EQ(renderer_->pixelLightCount(), 3);
    EXPECT_FALSE(rec.camera->cullingMask.contains(4));
    EXPECT_TRUE(rec.camera->cullingMask.contains(0));
    EXPECT_FALSE(rec.camera->enabled());
    ASSERT_TRUE(mirror_->m_ReflectionTexture);
    EXPECT_EQ(rec.camera->targetTexture, mirror_->m_ReflectionTexture);
    EXPECT_EQ(mirror_->m_ReflectionTexture->width, 256);
    EXPECT_EQ(mirror_->m_ReflectionTexture->height, 256);
    EXPECT_EQ(mirror_->m_ReflectionTexture->depthBits, 16);
    EXPECT_EQ(mirror_->m_ReflectionTexture->name,
              "__MirrorReflection" + std::to_string(mirror_->instanceNumber()));
    EXPECT_EQ(slot(), mirror_->m_ReflectionTexture);
    EXPECT_EQ(rec.camera->node()->name(),
              "Mirror Refl Camera id" + std::to_string(mirror_->instanceNumber()) + " for Camera");
    EXPECT_FALSE(DiffuseReflection::s_InsideRendering);

    // Pixel lights stay on when asked to.
    mirror_->m_DisablePixelLights = false;
    draw();
    ASSERT_EQ(renderer_->records.size(), 2u);
    EXPECT_EQ(renderer_->records[1].pixelLights, 3);
}

TEST_F(DiffuseReflectionTest, ReflectionRenderNeverTriggersAnother) {
    // A second mirror in view of the first one's reflection camera.
    Node* other = runtime_.scene().createNode("table2parent");
    auto* r = other->add<platform::MeshRenderer>();
    r->materials.push_back(platform::makeMaterial("table2parent"));
    other->add<DiffuseReflection>();
    draw();
    // One render per mirror, though each render reached both surfaces again.
    EXPECT_EQ(renderer_->records.size(), 2u);
    EXPECT_FALSE(DiffuseReflection::s_InsideRendering);
    // One reflection camera per viewing camera, kept across frames.
    draw();
    EXPECT_EQ(renderer_->records.size(), 4u);
    EXPECT_EQ(renderer_->records[0].camera, renderer_->records[2].camera);
    EXPECT_EQ(mirror_->m_ReflectionCameras.size(), 1u);
}

TEST_F(DiffuseReflectionTest, NothingIsRenderedWithoutAnEnabledDrawnSurface) {
    draw();
    const platform::TexturePtr before = mirror_->m_ReflectionTexture;
    const long countBefore = before->renderCount;
    auto expectUntouched = [&](const char* what) {
        SCOPED_TRACE(what);
        mirror_->onWillRenderObject(*camera_);
        EXPECT_EQ(renderer_->records.size(), 1u);
        EXPECT_EQ(mirror_->m_ReflectionTexture, before);
        EXPECT_EQ(before->renderCount, countBefore);
    };
    surface_->setEnabled(false);
    expectUntouched("renderer disabled");
    surface_->setEnabled(true);
    surface_->materials.clear();
    expectUntouched("no material");
}
TEST_F(DiffuseReflectionTest, DisablingReleasesAndRendersNothingUntilEnabled) {
    draw();
    ASSERT_EQ(renderer_->records.size(), 1u);
    Node* mirrorCamera = renderer_->records[0].camera->node();
    ASSERT_NE(runtime_.scene().find(mirrorCamera->name()), nullptr);
    const std::string cameraName = mirrorCamera->name();

    mirror_->setEnabled(false);
    EXPECT_EQ(mirror_->m_ReflectionTexture, nullptr);
    EXPECT_TRUE(mirror_->m_ReflectionCameras.empty());
    EXPECT_EQ(runtime_.scene().find(cameraName), nullptr);
    mirror_->onWillRenderObject(*camera_);  // called directly: still nothing
    EXPECT_EQ(renderer_->records.size(), 1u);
    EXPECT_EQ(mirror_->m_ReflectionTexture, nullptr);

    mirror_->setEnabled(true);
    draw();
    EXPECT_EQ(renderer_->records.size(), 2u);
    EXPECT_NE(mirror_->m_ReflectionTexture, nullptr);
}

TEST_F(DiffuseReflectionTest, ChangedTextureSizeMakesANewTextureOnTheNextRender) {
    draw();
    const platform::TexturePtr first = mirror_->m_ReflectionTexture;
    draw();
    EXPECT_EQ(mirror_->m_ReflectionTexture, first);
    mirror_->m_TextureSize = 128;
    draw();
    ASSERT_NE(mirror_->m_ReflectionTexture, first);
    EXPECT_EQ(mirror_->m_ReflectionTexture->width, 128);
    EXPECT_EQ(mirror_->m_OldReflectionTextureSize, 128);
    EXPECT_EQ(slot(), mirror_->m_ReflectionTexture);
}

// A headless game a few frames after start, with both tables built.
class DiffuseReflectionGame : public ::testing::Test {
  protected:
    void SetUp() override {
        game::GameSessionConfig config;
        config.seed = 3;
        session_ = std::make_unique<game::GameSession>(config);
        ASSERT_EQ(session_->buildError(), "");
        for (int i = 0; i < 5; ++i) session_->step(0.1);
    }

    std::unique_ptr<game::GameSession> session_;
};

TEST_F(DiffuseReflectionGame, GameTableMirrorsInHeadlessFrames) {
    game::GameSession& session = *session_;
    bool mirrored = false;
    for (const char* name : {"table1parent/table1top", "table2parent/table2top"}) {
        Node* table = session.runtime().scene().find(name);
        ASSERT_NE(table, nullptr) << name;
        auto* mirror = table->get<DiffuseReflection>();
        ASSERT_NE(mirror, nullptr) << name;
        const platform::Material* m = table->get<platform::MeshRenderer>()->material();
        ASSERT_TRUE(m->hasTexture(DiffuseReflection::kReflectionSlot));
        if (table->activeInHierarchy() && mirror->m_ReflectionTexture) {
            EXPECT_GT(mirror->m_ReflectionTexture->renderCount, 0);
            EXPECT_EQ(m->textures.at(DiffuseReflection::kReflectionSlot),
                      mirror->m_ReflectionTexture);
            mirrored = true;
        }
    }
    EXPECT_TRUE(mirrored);
    EXPECT_TRUE(platform::checkFailures().empty());
}

// The game draws one reflection per frame, for the table on show only, and its reflection
// camera leaves the table top out: a mirror drawn into its own reflection is clipped away by
// the oblique near plane anyway, but costs a full extra shading of the top on every frame.
TEST_F(DiffuseReflectionGame, ShownTableMirrorsOncePerFrameWithoutItself) {
    game::GameSession& session = *session_;
    int shown = 0;
    for (const char* name : {"table1parent/table1top", "table2parent/table2top"}) {
        Node* table = session.runtime().scene().find(name);
        ASSERT_NE(table, nullptr) << name;
        auto* mirror = table->get<DiffuseReflection>();
        ASSERT_NE(mirror, nullptr) << name;
        EXPECT_EQ(table->layer(), DiffuseReflection::kNeverReflectedLayer) << name;
        if (!table->activeInHierarchy()) {
            EXPECT_EQ(mirror->m_ReflectionTexture, nullptr) << name;
            continue;
        }
        ++shown;
        ASSERT_NE(mirror->m_ReflectionTexture, nullptr) << name;
        const int before = mirror->m_ReflectionTexture->renderCount;
        for (int i = 0; i < 3; ++i) session.step(0.1);
        EXPECT_EQ(mirror->m_ReflectionTexture->renderCount, before + 3) << name;
        ASSERT_EQ(mirror->m_ReflectionCameras.size(), 1u) << name;
        for (const auto& [viewing, handle] : mirror->m_ReflectionCameras) {
            (void)viewing;
            const Camera* reflectionCamera = handle.get();
            ASSERT_NE(reflectionCamera, nullptr) << name;
            EXPECT_FALSE(reflectionCamera->cullingMask.contains(table->layer())) << name;
        }
    }
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace chessroom::ui
