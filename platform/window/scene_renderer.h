// The window renderer of the scene graph: every enabled camera in depth order, each into the
// screen or its target texture, with its culling mask and projection; lit meshes, then
// transparent ones back to front, then lines; the blur post-effect for cameras that carry
// an enabled BlurEffect; the UI on top.
//
// Winding: meshes are counter-clockwise seen from outside in the left-handed world, and the
// world-to-camera matrix turns that into a right-handed view space, which mirrors the
// winding on screen. Front faces are therefore clockwise in window coordinates, and mirrored
// cameras (reflections) ask for the opposite through setInvertCulling().
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/window/blur_effect.h"
#include "platform/window/edge_smoothing.h"
#include "platform/window/gpu_cache.h"
#include "platform/window/shader_program.h"
#include "platform/window/shadow_map.h"
#include "platform/window/ui_renderer.h"

namespace chessroom::platform::window {

// The room's light: a warm lamp over the table, a cool window light, hemisphere ambient.
// Colours are linear.
struct Lighting {
    // Objects whose bounding sphere is smaller on screen than these radii in pixels are
    // drawn from their coarse copies of level 1, 2 and 3 (GpuCache::coarseMesh): small,
    // tiny, a speck.
    float coarserBelowPixels[GpuCache::kCoarseLevels] = {48.0f, 14.0f, 8.0f};
    // The key light: above the table, to the left of White and towards White, so the pieces
    // cast their shadows across the board where both players see them.
    Vec3 lampPosition{-5.5f, 15.0f, -6.5f};
    Vec3 lampColour{1.55f, 1.25f, 0.92f};
    Vec3 windowDirection{-0.55f, 0.65f, 0.52f};  // towards the window
    Vec3 windowColour{0.30f, 0.34f, 0.42f};
    Vec3 skyAmbient{0.30f, 0.26f, 0.22f};
    Vec3 groundAmbient{0.13f, 0.10f, 0.08f};
    float reflectionStrength = 0.32f;
    float blurDarken = 0.78f;
    // The additions of the high graphics setting; each 0 switches one off. Plain numbers,
    // so the struct has no padding and hashes into the frame signature byte for byte.
    float shadowStrength = 0.9f;  // how dark the lamp's shadows are
    float exposure = 1.0f;        // tone mapping (0: plain gamma, highlights clip)
    int antialias = 1;            // edge smoothing of the screen's 3D view (0: off)
    float materials = 1.0f;       // the finishes over the base colour: varnish, marble, satin
    Vec3 shadowTarget{0.0f, 0.5f, 0.0f};  // where the lamp's shadow view looks
    // The lamp of the plain picture: in the pendant shade, a little towards White.
    Vec3 plainLampPosition{0.0f, 15.5f, -2.5f};
    float shadowFovDegrees = 84.0f;
};

// The two settings of "Graphics": everything on, or the plain picture for weak devices.
void applyGraphicsQuality(Lighting& lighting, bool high);

struct RenderCounters {
    long frames = 0;
    long cameras = 0;
    long drawCalls = 0;
    long triangles = 0;
    long culled = 0;       // objects outside a camera's frustum, not drawn
    long skipped = 0;      // frames not drawn because nothing had changed
    long shadowDraws = 0;  // times the shadow map was drawn again (something moved)
};

class SceneRenderer : public Renderer {
  public:
    SceneRenderer(GlApi api, GpuCache& cache, UiRenderer& ui);
    ~SceneRenderer() override;

    std::string init();
    // Builds every variant of the lit shader now instead of on first use (the first error,
    // or ""): a check that each set of its defines compiles on the driver.
    std::string buildEveryLitVariant();
    void setScreenSize(int width, int height);

    void renderFrame(Scene& scene) override;
    void renderCamera(Scene& scene, Camera& camera) override;
    void setInvertCulling(bool invert) override { invertCulling_ = invert; }
    int pixelLightCount() const override { return pixelLights_; }
    void setPixelLightCount(int count) override { pixelLights_ = count; }
    void setGraphicsHigh(bool high) override {
        Renderer::setGraphicsHigh(high);
        applyGraphicsQuality(lighting, high);
    }

    // While suspended renderFrame() draws nothing: scripted runs that only need a few
    // screenshots step the game at full speed and draw on demand.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }

    // Frames whose picture would equal the last one drawn are skipped (see FrameSignature);
    // the host then skips the swap too. invalidate() forces the next frame to be drawn
    // (screenshots, a lost back buffer).
    bool skippedLastFrame() const { return skippedLast_; }
    void invalidate() {
        lastSignature_ = 0;
        lastDrawnAt_ = -1;
    }
    void setSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }

    // The 3D view of the screen cameras is drawn at this fraction of the screen's width and
    // height and stretched over it; the UI is always drawn at full resolution. 1 draws at
    // full size. Clamped to kMinRenderScale..1.
    static constexpr float kMinRenderScale = 0.25f;
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }

    // Frames whose only change is ambient motion (Renderer::noteAmbientMotion) and whose UI
    // is as last drawn are drawn at most this many times a second; the frames between are
    // skipped like unchanged ones, so the screen keeps the last picture a little longer and
    // each drawn frame shows the scene of its moment; of those frames every other one keeps
    // the mirror images of the last (drawing them is a second pass over the scene). 0 draws
    // every frame, every mirror image with it.
    void setAmbientFrameRate(int fps) { ambientFrameRate_ = std::max(0, fps); }
    int ambientFrameRate() const { return ambientFrameRate_; }
    // The clock, in seconds, that rate is kept by: the wall clock by default, as the player
    // sees the frames (a scripted run steps the game by a fixed step whatever the wall time,
    // and a frame loop slower than the rate draws every frame). Tests give their own.
    void setAmbientClock(std::function<double()> clock) { ambientClock_ = std::move(clock); }

    Lighting lighting;
    const RenderCounters& counters() const { return counters_; }
    // The objects the last camera drew opaque, in the order drawn; valid until the next frame.
    std::vector<const Node*> lastOpaqueOrder() const;

  private:
    // A mesh's coarse copies, level 1 first.
    using CoarseMeshes = std::array<const GpuMesh*, GpuCache::kCoarseLevels>;
    struct DrawItem {
        const Node* node = nullptr;
        const MeshRenderer* renderer = nullptr;
        const GpuMesh* mesh = nullptr;
        CoarseMeshes coarser{};          // drawn instead where the object covers few pixels
        const GpuMesh* drawn = nullptr;  // the one chosen for the current camera
        Mat4 world;
        int layer = 0;
        float viewDepth = 0;  // of the centre, filled per camera for sorting
        float farDepth = 0;   // of the bounding sphere's far side, the same
    };
    struct LineItem {
        const Line* line = nullptr;
        Mat4 world;
        int layer = 0;
    };
    // This frame's draw items and lines from the scene index (scene_renderer_collect.cpp).
    void collect(Scene& scene);
    // The frame's fingerprint; `uiSignature` gets that of the UI part alone.
    std::uint64_t signature(Scene& scene, const std::vector<Camera*>& cameras,
                            std::uint64_t& uiSignature);
    // Whether this frame, changed only by ambient motion, waits for the ambient rate.
    bool holdAmbientFrame(std::uint64_t uiSignature) const;
    double ambientNow() const;
    // Finds the scene's renderers again when the tree's structure changed since the last
    // frame; otherwise the index of the last frame stands.
    void indexScene(const Scene& scene);
    void indexNode(const Node& node, int parent);
    // Draws `camera` into whatever framebuffer is bound, over the viewport given.
    void drawCamera(Camera& camera, int viewportX, int viewportY, int width, int height);
    void drawItem(const DrawItem& item, bool blended);
    // The mirror image drawn for a material that declares the slot, or 0.
    GLuint reflectionOf(const Material& m) const;
    // The target the screen cameras draw into at the render scale, or nullptr for the screen.
    RenderTarget* scaledTarget(const std::vector<Camera*>& cameras);
    static bool hasBlurredCamera(const std::vector<Camera*>& cameras);
    // Whether the screen camera drawn last is blurred (so its copy to the screen is the
    // last thing under the UI).
    static bool lastScreenCameraBlurred(const std::vector<Camera*>& cameras);
    void drawLines(const Camera& camera, Vec3 cameraPos);
    void applyCulling(bool doubleSided);

    GlApi api_;
    GpuCache& cache_;
    UiRenderer& ui_;
    BlurEffect blur_;
    struct Uniforms {
        GLint model, viewProj, normalMatrix, texture, reflection, colour, specular, shininess,
            unlit, reflectionStrength, viewport, cameraPos, lampPos, lampColour, windowDir,
            windowColour, skyAmbient, groundAmbient, opacity, shadowMap, shadowMatrix,
            shadowStrength, shadowTexel, exposure, surface;
    };
    struct LitProgram {
        ShaderProgram program;
        Uniforms u{};
    };
    // The lit shader's variants (see shader_sources.h), one bit per define. The opaque ones
    // have no discard, which keeps early depth testing; the blended ones alpha-test sprites,
    // shadows and indicators.
    enum LitVariant : unsigned {
        kLitBlended = 1u << 0,
        kLitUnlit = 1u << 1,
        kLitShadows = 1u << 2,
        kLitToneMap = 1u << 3,
        kLitFinishes = 1u << 4,
        kLitMirror = 1u << 5,
        kLitVariantCount = 1u << 6,
        kLitWhole = kLitShadows | kLitToneMap | kLitFinishes | kLitMirror,
    };
    std::string buildLit(LitProgram& lit, unsigned variant);
    // The variant that draws a material in the opaque or blended pass: what the material
    // (its finish as sent to the shader, coat..metal, and whether a mirror image was drawn
    // for it) and the lighting switch on.
    unsigned litVariantOf(const Material& m, const float surface[4], bool mirrored,
                          bool blended) const;
    // The variant's program, built on first use (the whole shader of the same pass if it does
    // not build), bound, with the camera pass's uniforms set once per pass.
    void useLit(unsigned variant);
    // Starts a camera's pass: what is the same for every object in it.
    void beginPass(const Mat4& viewProj, Vec3 eye, const int viewport[4]);
    void setPassUniforms();
    LitProgram lit_[kLitVariantCount];
    bool litFailed_[kLitVariantCount] = {};
    unsigned passSerial_ = 0;                  // counts camera passes
    unsigned litPass_[kLitVariantCount] = {};  // the pass whose uniforms a variant holds
    int boundLit_ = -1;                        // the variant bound now
    struct PassState {
        Mat4 viewProj;
        Vec3 eye;
        int viewport[4] = {0, 0, 0, 0};
    } pass_;
    // Fills the shadow map from this frame's opaque objects (when they moved).
    void updateShadows();
    ShadowMap shadow_;
    std::vector<ShadowCaster> casters_;
    EdgeSmoothing smoothing_;
    Uniforms u_{};  // of the program bound by useLit
    GLuint lineVao_ = 0, lineBuffer_ = 0;
    std::vector<assets::Vertex> lineVertices_;

    // The scene index: the nodes on the way to a mesh renderer or a line, parents before
    // children, and the renderers on them with their GPU meshes, so that a frame walks a
    // flat list instead of the tree and looks no names up.
    struct IndexedNode {
        const Node* node = nullptr;
        int parent = -1;  // index in indexNodes_, -1 for a root
    };
    struct IndexedMesh {
        int node = 0;
        const MeshRenderer* renderer = nullptr;
        std::string meshName;  // the name the GPU meshes below were found for
        const GpuMesh* mesh = nullptr;
        CoarseMeshes coarser{};
    };
    struct IndexedLine {
        int node = 0;
        const Line* line = nullptr;
    };
    std::uint64_t indexVersion_ = 0;  // Scene::structureVersion() the index was made for
    std::vector<IndexedNode> indexNodes_;
    std::vector<IndexedMesh> indexMeshes_;
    std::vector<IndexedLine> indexLines_;
    std::vector<Mat4> nodeWorld_;  // per indexed node, this frame
    std::vector<char> nodeShown_;  // per indexed node: it and its ancestors are active
    std::vector<Camera*> cameras_;

    std::vector<DrawItem> items_;
    std::vector<LineItem> lines_;
    std::vector<const DrawItem*> opaque_, transparent_;
    bool collected_ = false;  // items_ holds this frame's scene
    int screenWidth_ = 1280, screenHeight_ = 720;
    bool invertCulling_ = false;
    bool suspended_ = false;
    bool skipUnchanged_ = true;
    bool skippedLast_ = false;
    std::uint64_t lastSignature_ = 0;
    std::uint64_t lastUiSignature_ = 0;
    bool reflectionsHeld_ = false;  // the last frame drawn kept the mirror images as they were
    double lastDrawnAt_ = -1;       // ambient clock at the last drawn frame, -1 before the first
    int ambientFrameRate_ = 0;
    std::function<double()> ambientClock_;
    int pixelLights_ = 4;
    float renderScale_ = 1.0f;
    RenderTarget scaled_;
    RenderCounters counters_;
};

}  // namespace chessroom::platform::window
