#include "platform/window/scene_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "core/log.h"
#include "platform/node.h"
#include "platform/render_components.h"
#include "platform/window/shader_sources.h"

namespace chessroom::platform::window {
namespace {

// How a material takes the light, from its shader text: a named look ("glossy", "varnish",
// "reflective", "matte", "metal", anything else = standard) optionally followed by overrides
// "specular=S shininess=N" (the base highlight) and "coat=C depth=D sheen=S metal=M" (the
// finish over it, each 0..1; see the lit shader). Parsed once per distinct text.
struct Look {
    float specular = 0.12f;
    float shininess = 16.0f;
    float surface[4] = {0, 0, 0, 0};  // coat, depth, sheen, metal
};

Look parseLook(const std::string& s) {
    Look look;
    const std::string name = s.substr(0, s.find(' '));
    if (name == "glossy" || name == "piece") look = {0.55f, 48.0f, {0.5f, 0, 0, 0}};
    if (name == "varnish" || name == "reflective") look = {0.35f, 32.0f, {0.5f, 0, 0, 0}};
    if (name == "matte" || name == "fabric") look = {0.02f, 8.0f, {0, 0, 0, 0}};
    if (name == "metal") look = {0.8f, 64.0f, {0, 0, 0, 1}};
    auto number = [&s](const char* key, float& out) {
        const std::size_t at = s.find(key);
        if (at == std::string::npos) return;
        char* end = nullptr;
        const float v = std::strtof(s.c_str() + at + std::strlen(key), &end);
        if (end != s.c_str() + at + std::strlen(key) && std::isfinite(v)) out = v;
    };
    number("specular=", look.specular);
    number("shininess=", look.shininess);
    const char* finishKeys[4] = {"coat=", "depth=", "sheen=", "metal="};
    for (int i = 0; i < 4; ++i) {
        number(finishKeys[i], look.surface[i]);
        look.surface[i] = std::clamp(look.surface[i], 0.0f, 1.0f);
    }
    look.specular = std::clamp(look.specular, 0.0f, 1.0f);
    look.shininess = std::clamp(look.shininess, 1.0f, 256.0f);
    return look;
}

Look lookOf(const Material& m) {
    // Keyed by the whole text, overrides included. Entries are not removed, so the map grows with
    // each distinct text.
    static std::map<std::string, Look> cache;  // main thread only, like all rendering
    auto it = cache.find(m.shader);
    if (it == cache.end()) it = cache.emplace(m.shader, parseLook(m.shader)).first;
    return it->second;
}

// Inverse transpose of the upper 3x3, column-major, for the normals.
void normalMatrix(const Mat4& world, float out[9]) {
    // Under uneven scale the plain matrix would tilt normals off their surface. A scale of (2, 1,
    // 1) gives the diagonal (0.5, 1, 1) here, which keeps them perpendicular.
    const Mat4 inv = world.inverse().transposed();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.at(r, c);
    }
}

// The six planes of a view-projection matrix (Gribb and Hartmann), normalised so that
// dot(plane.xyz, p) + plane.w is the signed distance; inside is positive.
struct Frustum {
    Vec4 planes[6];

    explicit Frustum(const Mat4& m) {
        for (int i = 0; i < 3; ++i) {
            for (int sign = -1; sign <= 1; sign += 2) {
                Vec4 p{m.at(3, 0) + sign * m.at(i, 0), m.at(3, 1) + sign * m.at(i, 1),
                       m.at(3, 2) + sign * m.at(i, 2), m.at(3, 3) + sign * m.at(i, 3)};
                const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
                if (len > 0) p = {p.x / len, p.y / len, p.z / len, p.w / len};
                planes[i * 2 + (sign > 0 ? 1 : 0)] = p;
            }
        }
    }
    // Whether a box (centre c, half axes a[0..2] in world space) within a sphere of radius
    // r about c may be inside: outside any plane by the nearer of the two bounds means not.
    bool touches(Vec3 c, float r, const Vec3 a[3]) const {
        for (const Vec4& p : planes) {
            const Vec3 n{p.x, p.y, p.z};
            const float reach =
                std::abs(dot(n, a[0])) + std::abs(dot(n, a[1])) + std::abs(dot(n, a[2]));
            if (dot(n, c) + p.w < -std::min(r, reach)) return false;
        }
        return true;
    }
};

// The mesh's bounds placed by `world`: the sphere's radius grows with the largest axis scale,
// the box's half axes are the mesh's taken through the matrix.
void worldBounds(const GpuMesh& mesh, const Mat4& world, Vec3& centre, float& radius,
                 Vec3 halfAxes[3]) {
    centre = world.multiplyPoint3x4({mesh.centre[0], mesh.centre[1], mesh.centre[2]});
    halfAxes[0] = world.multiplyVector({mesh.halfSize[0], 0, 0});
    halfAxes[1] = world.multiplyVector({0, mesh.halfSize[1], 0});
    halfAxes[2] = world.multiplyVector({0, 0, mesh.halfSize[2]});
    const float sx = world.multiplyVector({1, 0, 0}).length();
    const float sy = world.multiplyVector({0, 1, 0}).length();
    const float sz = world.multiplyVector({0, 0, 1}).length();
    radius = mesh.radius * std::max({sx, sy, sz});
}

Vec3 cameraPosition(const Camera& camera) {
    // The eye is the origin of view space, so the inverse view matrix takes it back to the world.
    return camera.worldToCamera().inverse().multiplyPoint3x4({0, 0, 0});
}

}  // namespace

// The programs and the line buffer are not made here but in init(), which must succeed before
// anything is drawn.
SceneRenderer::SceneRenderer(GlApi api, GpuCache& cache, UiRenderer& ui)
    : api_(api), cache_(cache), ui_(ui) {}

SceneRenderer::~SceneRenderer() {
    if (lineBuffer_ != 0) glDeleteBuffers(1, &lineBuffer_);
    if (lineVao_ != 0) glDeleteVertexArrays(1, &lineVao_);
}

std::string SceneRenderer::buildLit(LitProgram& lit, unsigned variant) {
    static constexpr struct {
        unsigned bit;
        const char* define;
    } kDefines[] = {{kLitBlended, "ALPHA_TEST"}, {kLitUnlit, "UNLIT"},
                    {kLitShadows, "SHADOWS"},    {kLitToneMap, "TONE_MAP"},
                    {kLitFinishes, "FINISHES"},  {kLitMirror, "MIRROR"}};
    std::string defines, name = "lit";
    for (const auto& d : kDefines) {
        if ((variant & d.bit) == 0) continue;
        defines += std::string("#define ") + d.define + "\n";
        name += std::string(" ") + d.define;
    }
    std::string error = lit.program.build(api_, name, shaders::kLitVertex, shaders::kLitFragment,
                                          {"aPosition", "aNormal", "aUv", "aColour"}, defines);
    if (!error.empty()) return error;
    ShaderProgram& p = lit.program;
    lit.u = {p.uniform("uModel"),        p.uniform("uViewProj"),
             p.uniform("uNormalMatrix"), p.uniform("uTexture"),
             p.uniform("uReflection"),   p.uniform("uColour"),
             p.uniform("uSpecular"),     p.uniform("uShininess"),
             p.uniform("uUnlit"),        p.uniform("uReflectionStrength"),
             p.uniform("uViewport"),     p.uniform("uCameraPos"),
             p.uniform("uLampPos"),      p.uniform("uLampColour"),
             p.uniform("uWindowDir"),    p.uniform("uWindowColour"),
             p.uniform("uSkyAmbient"),   p.uniform("uGroundAmbient"),
             p.uniform("uOpacity"),      p.uniform("uShadowMap"),
             p.uniform("uShadowMatrix"), p.uniform("uShadowStrength"),
             p.uniform("uShadowTexel"),  p.uniform("uExposure"),
             p.uniform("uSurface")};
    return "";
}

std::string SceneRenderer::buildEveryLitVariant() {
    for (unsigned v = 0; v < kLitVariantCount; ++v) {
        if (lit_[v].program.id() != 0) continue;
        if (std::string error = buildLit(lit_[v], v); !error.empty()) return error;
    }
    return "";
}

std::string SceneRenderer::init() {
    // The whole shader of each pass is built now: it draws everything, so a variant that
    // does not build falls back to it, and a driver that cannot build it fails here.
    std::string error = buildLit(lit_[kLitWhole], kLitWhole);
    if (error.empty()) error = buildLit(lit_[kLitWhole | kLitBlended], kLitWhole | kLitBlended);
    if (!error.empty()) return error;
    applyGraphicsQuality(lighting, graphicsHigh());
    error = blur_.init(api_);
    if (!error.empty()) return error;
    // Without a shadow map the picture is still whole: the lamp simply casts no shadows.
    // It starts at one texel; the first frame drawn with shadows makes it full size.
    // Either loss is logged, so a driver that lacks a feature shows in the log.
    if (const std::string lost = shadow_.init(api_, 1); !lost.empty()) {
        logLine("renderer: no shadows (" + lost + ")");
        lighting.shadowStrength = 0;
    }
    // Likewise without edge smoothing: the screen's cameras draw straight into the window.
    if (const std::string lost = smoothing_.init(api_); !lost.empty()) {
        logLine("renderer: no edge smoothing (" + lost + ")");
        lighting.antialias = 0;
    }
    glGenVertexArrays(1, &lineVao_);
    glBindVertexArray(lineVao_);
    glGenBuffers(1, &lineBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    setVertexLayout();
    glBindVertexArray(0);
    return "";
}

void SceneRenderer::setScreenSize(int width, int height) {
    // A window shrunk to nothing reports 0, and RenderTarget::ensure() refuses such sizes.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void SceneRenderer::applyCulling(bool doubleSided) {
    if (doubleSided) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clockwise triangles are the front ones. A mirrored view reverses the winding on screen, and
    // invertCulling_ makes up for it; otherwise the mirror pass would show the back faces.
    glFrontFace(invertCulling_ ? GL_CCW : GL_CW);
}

unsigned SceneRenderer::litVariantOf(const Material& m, const float surface[4], bool mirrored,
                                     bool blended) const {
    unsigned variant = blended ? kLitBlended : 0u;
    if ((m.flags & kRenderUnlit) != 0) return variant | kLitUnlit;
    if (lighting.shadowStrength > 0 && shadow_.valid()) variant |= kLitShadows;
    if (lighting.exposure > 0) variant |= kLitToneMap;
    if (std::any_of(surface, surface + 4, [](float f) { return f > 0; })) variant |= kLitFinishes;
    if (lighting.reflectionStrength > 0 && mirrored) variant |= kLitMirror;
    return variant;
}

GLuint SceneRenderer::reflectionOf(const Material& m) const {
    auto slot = m.textures.find("_ReflectionTex");
    if (slot == m.textures.end() || !slot->second) return 0;
    return cache_.targetTexture(slot->second.get());
}

void SceneRenderer::useLit(unsigned variant) {
    LitProgram& lit = lit_[variant];
    if (lit.program.id() == 0 && !litFailed_[variant]) {
        if (std::string error = buildLit(lit, variant); !error.empty()) {
            logLine("renderer: drawing with the whole lit shader instead (" + error + ")");
            litFailed_[variant] = true;
        }
    }
    if (lit.program.id() == 0) variant = kLitWhole | (variant & kLitBlended);
    if (boundLit_ == static_cast<int>(variant)) return;
    boundLit_ = static_cast<int>(variant);
    lit_[variant].program.use();
    u_ = lit_[variant].u;
    if (litPass_[variant] != passSerial_) {
        litPass_[variant] = passSerial_;
        setPassUniforms();
    }
}

void SceneRenderer::drawItem(const DrawItem& item, bool blended) {
    const Material& m = *item.renderer->material();
    const Look look = lookOf(m);
    const float finish = pixelLights_ > 0 ? lighting.materials : 0.0f;
    const float surface[4] = {look.surface[0] * finish, look.surface[1] * finish,
                              look.surface[2] * finish, look.surface[3] * finish};
    // The mirror image, where the material declares the slot and a reflection was drawn.
    const GLuint reflection = reflectionOf(m);
    useLit(litVariantOf(m, surface, reflection != 0, blended));
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, item.world.m.data());
    float nm[9];
    normalMatrix(item.world, nm);
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, nm);
    glUniform4f(u_.colour, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1f(u_.specular, pixelLights_ > 0 ? look.specular : 0.0f);
    glUniform1f(u_.shininess, look.shininess);
    glUniform4fv(u_.surface, 1, surface);
    glUniform1i(u_.unlit, (m.flags & kRenderUnlit) != 0 ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.mainTexture ? (m.mainTexture->renderTarget
                                                      ? cache_.targetTexture(m.mainTexture.get())
                                                      : cache_.image(m.mainTexture->name))
                                               : cache_.white());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, reflection != 0 ? reflection : cache_.whiteTarget());
    glUniform1f(u_.reflectionStrength, reflection != 0 ? lighting.reflectionStrength : 0.0f);
    applyCulling((m.flags & kRenderDoubleSided) != 0);
    item.drawn->draw();
    ++counters_.drawCalls;
    counters_.triangles += item.drawn->indexCount / 3;
}

void SceneRenderer::drawLines(const Camera& camera, Vec3 cameraPos) {
    lineVertices_.clear();
    for (const LineItem& item : lines_) {
        if (!camera.cullingMask.contains(item.layer)) continue;
        const Line& line = *item.line;
        const assets::Rgba8 colour{
            static_cast<std::uint8_t>(std::clamp(line.color.r, 0.0f, 1.0f) * 255),
            static_cast<std::uint8_t>(std::clamp(line.color.g, 0.0f, 1.0f) * 255),
            static_cast<std::uint8_t>(std::clamp(line.color.b, 0.0f, 1.0f) * 255),
            static_cast<std::uint8_t>(std::clamp(line.color.a, 0.0f, 1.0f) * 255)};
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            Vec3 a = line.points[i], b = line.points[i + 1];
            if (!line.useWorldSpace) {
                a = item.world.multiplyPoint3x4(a);
                b = item.world.multiplyPoint3x4(b);
            }
            // A ribbon facing the camera: widen across the segment and the view direction.
            const Vec3 side =
                cross(b - a, cameraPos - (a + b) * 0.5f).normalized() * (line.width * 0.5f);
            const assets::Vec3 n{0, 1, 0};
            auto v = [&](Vec3 p, float u) {
                return assets::Vertex{{p.x, p.y, p.z}, n, {u, 0.5f}, colour};
            };
            lineVertices_.insert(lineVertices_.end(),
                                 {v(a - side, 0), v(a + side, 0), v(b + side, 1), v(a - side, 0),
                                  v(b + side, 1), v(b - side, 1)});
        }
    }
    if (lineVertices_.empty()) return;
    useLit(kLitBlended | kLitUnlit);
    const Mat4 identity = Mat4::identity();
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, identity.m.data());
    glUniform4f(u_.colour, 1, 1, 1, 1);
    glUniform1i(u_.unlit, 1);
    glUniform4f(u_.surface, 0, 0, 0, 0);
    glUniform1f(u_.reflectionStrength, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.white());
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(assets::Vertex)),
                 lineVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size()));
    glDepthMask(GL_TRUE);
    ++counters_.drawCalls;
}

void SceneRenderer::beginPass(const Mat4& viewProj, Vec3 eye, const int viewport[4]) {
    ++passSerial_;
    boundLit_ = -1;
    pass_.viewProj = viewProj;
    pass_.eye = eye;
    std::copy(viewport, viewport + 4, pass_.viewport);
}

void SceneRenderer::setPassUniforms() {
    const int* viewport = pass_.viewport;
    const Vec3 eye = pass_.eye;
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, pass_.viewProj.m.data());
    glUniform1i(u_.texture, 0);
    glUniform1i(u_.reflection, 1);
    glUniform4f(u_.viewport, static_cast<float>(viewport[0]), static_cast<float>(viewport[1]),
                static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
    glUniform3f(u_.cameraPos, eye.x, eye.y, eye.z);
    const Lighting& l = lighting;
    const Vec3 wd = l.windowDirection.normalized();
    glUniform3f(u_.lampPos, l.lampPosition.x, l.lampPosition.y, l.lampPosition.z);
    glUniform3f(u_.lampColour, l.lampColour.x, l.lampColour.y, l.lampColour.z);
    glUniform3f(u_.windowDir, wd.x, wd.y, wd.z);
    glUniform3f(u_.windowColour, l.windowColour.x, l.windowColour.y, l.windowColour.z);
    glUniform3f(u_.skyAmbient, l.skyAmbient.x, l.skyAmbient.y, l.skyAmbient.z);
    glUniform3f(u_.groundAmbient, l.groundAmbient.x, l.groundAmbient.y, l.groundAmbient.z);
    glUniform1f(u_.opacity, 1.0f);
    glUniform1i(u_.shadowMap, 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    glActiveTexture(GL_TEXTURE0);
    glUniformMatrix4fv(u_.shadowMatrix, 1, GL_FALSE, shadow_.worldToMap().m.data());
    glUniform1f(u_.shadowStrength, shadow_.valid() ? l.shadowStrength : 0.0f);
    glUniform1f(u_.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
    glUniform1f(u_.exposure, l.exposure);
}

void SceneRenderer::drawCamera(Camera& camera, int x, int y, int width, int height) {
    ++counters_.cameras;
    glViewport(x, y, width, height);
    const Color bg = camera.background;
    switch (camera.clearMode) {
        case ClearMode::Skybox:
        case ClearMode::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, 1);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::DepthOnly:
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }
    const Mat4 view = camera.worldToCamera();
    const Mat4 viewProj = camera.projection() * view;
    const Vec3 eye = cameraPosition(camera);

    opaque_.clear();
    transparent_.clear();
    const Frustum frustum(viewProj);
    // Radius on screen: the projection's vertical scale maps view units to half heights.
    const float perPixel =
        0.5f * static_cast<float>(height) * std::abs(camera.projection().at(1, 1));
    const bool perspective = std::abs(camera.projection().at(3, 2)) > 0.5f;
    for (DrawItem& item : items_) {
        if (!camera.cullingMask.contains(item.layer)) continue;
        Vec3 centre, halfAxes[3];
        float radius = 0;
        worldBounds(*item.mesh, item.world, centre, radius, halfAxes);
        if (!frustum.touches(centre, radius, halfAxes)) {
            ++counters_.culled;
            continue;
        }
        item.viewDepth = -view.multiplyPoint3x4(centre).z;
        // Opaque objects are ordered by the far side of their bounding sphere: the walls and
        // the floor enclose the camera or reach far behind the table, so their centres lie
        // nearer than those of the table and pieces that hide most of them.
        item.farDepth = item.viewDepth + radius;
        const float pixels =
            radius * perPixel / (perspective ? std::max(item.viewDepth, 0.01f) : 1.0f);
        item.drawn = item.mesh;
        for (int level = 0; level < GpuCache::kCoarseLevels; ++level) {
            if (pixels < lighting.coarserBelowPixels[level]) item.drawn = item.coarser[level];
        }
        const Material& m = *item.renderer->material();
        const bool blended = (m.flags & kRenderTransparent) != 0 || m.color.a < 0.999f ||
                             (m.mainTexture && !m.mainTexture->renderTarget &&
                              cache_.imageHasAlpha(m.mainTexture->name));
        (blended ? transparent_ : opaque_).push_back(&item);
    }
    // Opaque objects near to far, so that early depth testing rejects hidden pixels before
    // they are shaded (depth testing still decides every pixel); blended ones far to near
    // by their centres, as blending needs.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const DrawItem* a, const DrawItem* b) { return a->farDepth < b->farDepth; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem* a, const DrawItem* b) { return a->viewDepth > b->viewDepth; });

    const int viewport[4] = {x, y, width, height};
    beginPass(viewProj, eye, viewport);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const DrawItem* item : opaque_) {
        const bool noDepthWrite = (item->renderer->material()->flags & kRenderNoDepthWrite) != 0;
        glDepthMask(noDepthWrite ? GL_FALSE : GL_TRUE);
        drawItem(*item, false);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem* item : transparent_) drawItem(*item, true);
    glDepthMask(GL_TRUE);
    drawLines(camera, eye);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

std::vector<const Node*> SceneRenderer::lastOpaqueOrder() const {
    std::vector<const Node*> nodes;
    for (const DrawItem* item : opaque_) nodes.push_back(item->node);
    return nodes;
}

void SceneRenderer::renderCamera(Scene& scene, Camera& camera) {
    const bool ownCollect = !collected_;
    if (ownCollect) collect(scene);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Cameras that draw into textures (the table reflection) draw at the render scale too.
    if (RenderTarget* target = cache_.target(camera.targetTexture, renderScale_)) {
        target->bind();
        drawCamera(camera, 0, 0, target->width(), target->height());
        ++camera.targetTexture->renderCount;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawCamera(camera, 0, 0, screenWidth_, screenHeight_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (ownCollect) collected_ = false;
}

void SceneRenderer::setRenderScale(float scale) {
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

bool SceneRenderer::lastScreenCameraBlurred(const std::vector<Camera*>& cameras) {
    for (auto c = cameras.rbegin(); c != cameras.rend(); ++c) {
        if ((*c)->targetTexture) continue;
        const auto* blur = (*c)->node()->get<platform::BlurEffect>();
        return blur != nullptr && blur->enabled();
    }
    return false;
}

bool SceneRenderer::hasBlurredCamera(const std::vector<Camera*>& cameras) {
    for (const Camera* c : cameras) {
        const auto* blur = c->node()->get<platform::BlurEffect>();
        if (!c->targetTexture && blur != nullptr && blur->enabled()) return true;
    }
    return false;
}

RenderTarget* SceneRenderer::scaledTarget(const std::vector<Camera*>& cameras) {
    if (renderScale_ >= 0.999f) return nullptr;
    // A blurred camera already draws at half resolution into its own target; the frames
    // that have one (pause, game over) keep the plain path.
    if (hasBlurredCamera(cameras)) return nullptr;
    const int w = std::max(1, static_cast<int>(std::lround(screenWidth_ * renderScale_)));
    const int h = std::max(1, static_cast<int>(std::lround(screenHeight_ * renderScale_)));
    return scaled_.ensure(w, h, true) ? &scaled_ : nullptr;
}

double SceneRenderer::ambientNow() const {
    if (ambientClock_) return ambientClock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SceneRenderer::holdAmbientFrame(std::uint64_t uiSignature) const {
    if (ambientFrameRate_ <= 0 || lastDrawnAt_ < 0) return false;
    // A change of the UI (a pressed button, a screen sliding in) is drawn at once.
    if (uiSignature != lastUiSignature_) return false;
    // A little short of the interval, so that a frame paced a hair early is not held for
    // a whole frame more.
    const double interval = 1.0 / ambientFrameRate_;
    return ambientNow() - lastDrawnAt_ < interval - std::min(0.004, interval * 0.25);
}

void SceneRenderer::renderFrame(Scene& scene) {
    if (suspended_) return;
    collect(scene);
    std::vector<Camera*>& cameras = cameras_;
    cameras.clear();
    for (Camera* c : scene.all<Camera>()) {
        if (c->activeAndEnabled()) cameras.push_back(c);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::uint64_t uiSig = 0;
    const std::uint64_t sig = signature(scene, cameras, uiSig);
    const bool ambient = takeAmbientMotion();
    if (skipUnchanged_ && (sig == lastSignature_ || (ambient && holdAmbientFrame(uiSig)))) {
        skippedLast_ = true;
        ++counters_.skipped;
        collected_ = false;
        return;
    }
    lastSignature_ = sig;
    skippedLast_ = false;
    lastUiSignature_ = uiSig;
    if (ambientFrameRate_ > 0) lastDrawnAt_ = ambientNow();
    ++counters_.frames;
    cache_.pruneTargets();
    updateShadows();
    RenderTarget* scaled = scaledTarget(cameras);
    // At full scale, edge smoothing gives the screen's cameras a target of the screen's size
    // (not under a blurred camera, which draws the whole screen itself); at a reduced scale
    // the smoothing is done while the scaled view is stretched.
    const bool smooth = lighting.antialias != 0 && smoothing_.ready();
    if (scaled == nullptr && smooth && !hasBlurredCamera(cameras) &&
        smoothing_.prepare(screenWidth_, screenHeight_))
        scaled = &smoothing_.sceneTarget();
    bool screenCleared = false;
    // While only ambient motion is drawn at its reduced rate, the mirror images (drawn again
    // for every camera pass) are drawn every other frame; the faint image in the table lags
    // one frame of the sway behind, and every other change draws them at once.
    const bool holdReflections = ambient && ambientFrameRate_ > 0 && !reflectionsHeld_;
    reflectionsHeld_ = holdReflections;
    // The screen's backdrop goes on while the 3D view is put on the screen (stretched,
    // smoothed or blurred) as its last step, instead of as one more blended layer over
    // every pixel; where that step does not come, the UI paints it after all.
    const ScreenVeil veil =
        scaled != nullptr || lastScreenCameraBlurred(cameras) ? ui_.takeVeil() : ScreenVeil{};
    bool veiled = false;
    for (Camera* camera : cameras) {
        // Reflections and other per-camera hooks draw their own cameras first (a measuring
        // run without the mirror leaves them out).
        if (lighting.reflectionStrength > 0 && !holdReflections) notifyWillRender(scene, *camera);
        if (camera->targetTexture) {
            renderCamera(scene, *camera);
            continue;
        }
        auto* blur = camera->node()->get<platform::BlurEffect>();
        if (blur != nullptr && blur->enabled() && blur_.prepare(screenWidth_, screenHeight_)) {
            RenderTarget& target = blur_.sceneTarget();
            target.bind();
            drawCamera(*camera, 0, 0, target.width(), target.height());
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            const float k = lighting.blurDarken + (1 - lighting.blurDarken) *
                                                      (1 - std::clamp(blur->strength, 0.0f, 1.0f));
            const float tint[4] = {k, k, k, 1};
            blur_.apply(0, 0, screenWidth_, screenHeight_, tint, veil);
            veiled = true;
        } else if (scaled != nullptr) {
            scaled->bind();
            drawCamera(*camera, 0, 0, scaled->width(), scaled->height());
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            drawCamera(*camera, 0, 0, screenWidth_, screenHeight_);
        }
        screenCleared = true;
    }
    if (scaled != nullptr && screenCleared) {
        // The 3D view stretched over the screen, filtered; the UI then goes on top sharp.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenWidth_, screenHeight_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        if (smooth) {
            smoothing_.apply(scaled->texture(), scaled->width(), scaled->height(), veil);
        } else {
            const float plain[4] = {1, 1, 1, 1};
            blur_.copy(scaled->texture(), plain, veil);
        }
        veiled = true;
    }
    if (veil.any() && !veiled) ui_.restoreVeil();
    if (!screenCleared) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenWidth_, screenHeight_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ui_.paint(screenWidth_, screenHeight_);
    collected_ = false;
}

}  // namespace chessroom::platform::window
