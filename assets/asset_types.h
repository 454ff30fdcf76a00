// Plain data of the generated assets: meshes, images, audio clips, materials and the
// placement of scene objects. The renderer and the audio output upload these as they are;
// nothing here knows about GL, SDL or the scene graph.
//
// Units and axes (shared by every mesh and placement):
// - 1 unit = the side of one board square. Y is up. The table top is at y = 0; the board
//   rests on it and its playing surface is at the border's height (`kBoardHeights`).
// - Left-handed like the platform (x right, y up, z forward). The board is centred on the
//   origin; White sits at -z looking towards +z, so file a..h runs along +x (White's left to
//   right) and rank 1..8 along +z. Square centres: x = file - 3.5, z = rank - 3.5 (0..7).
// - Meshes stand on their local origin (a piece's base is at y = 0).
// - Triangles (a, b, c) have cross(b - a, c - a) pointing outwards, the platform's
//   "counter-clockwise seen from outside"; normals point outwards.
// - Image rows run top to bottom; uv (0,0) is the top-left pixel's corner, v grows downwards.
// - Colours in `Colour` are sRGB values 0..1 (like the image texels), not linear.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace chessroom::assets {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
};

// One mesh vertex. `colour` multiplies the material colour and texture; it is white unless
// a mesh bakes several tints into one draw (books on a shelf, a clock face).
struct Vertex {
    Vec3 position;
    Vec3 normal;  // unit length
    Vec2 uv;
    Rgba8 colour;
};

struct Bounds {
    Vec3 min;
    Vec3 max;
};

// Indexed triangle list; every index is < vertices.size(), three per triangle.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;

    bool empty() const { return indices.empty(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

// RGBA8 texels, width * height * 4 bytes, rows top to bottom, straight (not premultiplied)
// alpha. Sizes are powers of two so mipmaps can be built.
struct Image {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    Rgba8 at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

// Signed 16-bit PCM, channels interleaved. `loops` marks clips written to be played
// seamlessly end to start (the music).
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
    bool loops = false;

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

// How a surface is drawn. `image` names an Image of the catalogue ("Shared/white" for a
// plain colour); the texel is multiplied by `colour` and the vertex colour.
struct Material {
    std::string image = "Shared/white";
    Colour colour;
    float specular = 0.1f;     // 0..1, strength of the highlight
    float shininess = 16.0f;   // Phong exponent
    bool transparent = false;  // alpha-blended, drawn after the opaque objects, no depth write
    bool unlit = false;        // shown at full brightness (indicators, sprites, window glow)
    bool reflective = false;   // receives the table reflection ("_ReflectionTex")
};

// Local placement relative to the parent. Rotation is Euler angles in degrees applied
// Z, then X, then Y (yaw last).
struct Transform {
    Vec3 position;
    Vec3 rotationDegrees;
    Vec3 scale{1, 1, 1};
};

// One object of the generated scene. `parent` is the slash-separated path of the parent
// object ("" = scene root); a parent always comes earlier in the list. An item with an
// empty `mesh` is a group (an empty object that only places its children).
struct SceneItem {
    std::string name;
    std::string parent;
    std::string mesh;
    Material material;
    Transform transform;
    bool active = true;  // initial active state
};

// Heights of the playing surface above the table top for the board borders 0..3.
inline constexpr std::array<float, 4> kBoardHeights{0.572f, 0.251f, 0.502f, 0.502f};

// Piece template of one set (0..2) and template index 0..11, in the order of the scene's
// "PrefabRook", "PrefabKnight", "PrefabBishop", "PrefabQueen", "PrefabKing", "PrefabPawn",
// then the same six for Black. Each template has three children: "innerMesh" (the 3D
// body), "piecesShadow" (a flat blob just above the surface) and "2dPiece" (the sprite
// for the top view, lying flat and facing +y, drawn unlit and transparent).
struct PieceTemplate {
    std::string name;  // "PrefabRook" ... "PrefabPawnBlack"
    std::string code;  // piece code: colour letter + piece letter, "wR" ... "bp"
    std::string innerMesh;
    Material innerMaterial;
    Transform innerTransform;
    std::string shadowMesh;
    Material shadowMaterial;
    Transform shadowTransform;
    std::string spriteMesh;
    Material spriteMaterial;
    Transform spriteTransform;
};

}  // namespace chessroom::assets
