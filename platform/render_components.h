// What the renderer draws, as data: textures, materials, mesh renderers, lines, particle
// effect placeholders and the blur post-effect switch. Nothing here draws; the window
// backend's renderer reads these components, the headless build ignores them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"

namespace chessroom::platform {

// A texture by resource path ("CheckersTextures/checkers2"), or a render target made at run
// time (renderTarget true, with its size and depth bits). Shared by shared_ptr.
struct Texture {
    std::string name;
    bool renderTarget = false;
    int width = 0;
    int height = 0;
    int depthBits = 0;
    // Counts the times a camera rendered into it (lets tests see that a target was used).
    long renderCount = 0;
};
using TexturePtr = std::shared_ptr<Texture>;
TexturePtr makeTexture(std::string resourcePath);
TexturePtr makeRenderTexture(std::string name, int width, int height, int depthBits);

// Render flags of a material.
enum RenderFlag : unsigned {
    kRenderOpaque = 0,
    kRenderTransparent = 1u << 0,  // alpha-blended
    kRenderUnlit = 1u << 1,        // colour and texture only, no lighting
    kRenderNoDepthWrite = 1u << 2,
    kRenderDoubleSided = 1u << 3,
};

// Shared between renderers (changing one changes every object that uses it), as the board
// label material and the board surface's material are.
struct Material {
    std::string name;
    std::string shader;  // the look the window renderer picks ("standard", "reflective", ...)
    Color color;
    TexturePtr mainTexture;
    unsigned flags = kRenderOpaque;
    // Further named texture slots the shader declares ("_ReflectionTex"); a declared slot may
    // hold nullptr.
    std::map<std::string, TexturePtr> textures;

    bool hasTexture(const std::string& slot) const { return textures.count(slot) != 0; }
    void setTexture(const std::string& slot, TexturePtr texture) { textures[slot] = texture; }
};
using MaterialPtr = std::shared_ptr<Material>;
MaterialPtr makeMaterial(std::string name, Color color = {}, TexturePtr texture = nullptr);

// Draws a named mesh ("PieceKnight", "Quad") with its materials.
class MeshRenderer : public ComponentOf<MeshRenderer> {
  public:
    static constexpr const char* kTypeName = "MeshRenderer";
    std::string mesh;
    std::vector<MaterialPtr> materials;  // shared; a copied node shares them too
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material, or nullptr.
    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
};

// A polyline through points (world space unless useWorldSpace is false), e.g. the check
// indicator between two kings.
class Line : public ComponentOf<Line> {
  public:
    static constexpr const char* kTypeName = "Line";
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    float width = 0.05f;
    Color color;
    MaterialPtr material;

    void setPointCount(int count);     // keeps existing points, new ones at the origin
    void setPoint(int index, Vec3 p);  // out-of-range indices are ignored
};

// Stands for a particle effect asset ("ParticlePromotion"); playing starts when the node
// becomes active when playOnEnable is set.
class ParticleEffect : public ComponentOf<ParticleEffect> {
  public:
    static constexpr const char* kTypeName = "ParticleEffect";
    std::string effect;
    bool playOnEnable = true;
    bool playing = false;
    double startedAt = 0;  // game time

    void play();
    void stop() { playing = false; }
    void onEnable() override;
};

// The blur post-effect of a camera: on exactly while this component is enabled.
class BlurEffect : public ComponentOf<BlurEffect> {
  public:
    static constexpr const char* kTypeName = "BlurEffect";
    float strength = 1;
};

}  // namespace chessroom::platform
