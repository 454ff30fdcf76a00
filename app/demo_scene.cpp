/*
 * Turns catalogue data into scene nodes. buildDemoScene fills a scene with the room, the pieces, a
 * camera and a menu, while addRoomDressing reuses the room builder for the "Room" subtree alone.
 * Mesh nodes get their material through sceneMaterial, which also marks the reflective ones. A
 * DemoMirror put on a table top during the room build does its work later, at draw time, and hands
 * its texture to those marked materials.
 */
#include "app/demo_scene.h"

#include <algorithm>
#include <array>
#include <map>

#include "assets/asset_catalog.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace chessroom::app {
namespace {

using platform::Camera;
using platform::Node;
using platform::Quat;
using platform::Scene;
using platform::Vec3;

Vec3 vec(const assets::Vec3& v) {
    return {v.x, v.y, v.z};
}

// A planar mirror for the demo's table top: renders the scene once more from the camera
// mirrored in the surface into a 256 x 256 texture that the surface's material samples.
class DemoMirror : public platform::ComponentOf<DemoMirror> {
  public:
    static constexpr const char* kTypeName = "DemoMirror";
    static constexpr float kClipOffset = 0.07f;

    // Runs just before the table top is drawn, so the mirror image exists when the surface samples
    // it. A camera that already draws into a texture gets no mirror pass, which also keeps mirrors
    // from rendering for one another.
    void onWillRenderObject(Camera& current) override {
        platform::Runtime* rt = runtime();
        auto* renderer = node()->get<platform::MeshRenderer>();
        if (rt == nullptr || inside_ || renderer == nullptr || renderer->material() == nullptr ||
            current.targetTexture) {
            return;
        }
        // The nested render below can reach this same node again; the flag makes that inner call
        // return at once instead of recursing.
        inside_ = true;
        // The texture and the mirror camera are made on the first draw and reused for every later
        // one.
        if (!texture_) texture_ = platform::makeRenderTexture("__DemoMirror", 256, 256, 16);
        if (mirror_ == nullptr) {
            Node* n = scene()->createNode("DemoMirrorCamera");
            mirror_ = n->add<Camera>();
            mirror_->setEnabled(false);  // renders only on request
        }
        const Vec3 p = node()->position();
        const Vec3 n = node()->up();
        // The mirror plane is n.x + d = 0, raised by kClipOffset along the normal. With n = (0, 1,
        // 0) and p.y = 1, d is -1.07 and the plane lies at y = 1.07.
        const float d = -dot(n, p) - kClipOffset;
        platform::Mat4 r = platform::Mat4::identity();
        const float a[3] = {n.x, n.y, n.z};
        // Fills in the reflection matrix I - 2nn^T with translation -2dn. In the example above,
        // row 1 becomes y' = -y + 2.14, so a point at y = 2 lands at 0.14, 0.93 below the plane
        // instead of above it.
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                r.at(row, col) = (row == col ? 1.0f : 0.0f) - 2 * a[row] * a[col];
            r.at(row, 3) = -2 * d * a[row];
        }
        mirror_->clearMode = current.clearMode;
        mirror_->background = current.background;
        // World points are reflected first and then seen by the current camera, which equals
        // looking from the mirrored position.
        mirror_->setWorldToCamera(current.worldToCamera() * r);
        const platform::Mat4 m = mirror_->worldToCamera();
        // The clip plane is needed in the mirror camera's own space, so both its point and its
        // normal go through m. The fourth value, -dot(cp, cn), makes points above the surface come
        // out positive.
        const Vec3 cp = m.multiplyPoint3x4(p + n * kClipOffset);
        const Vec3 cn = m.multiplyVector(n).normalized();
        // The current projection has to be copied first, because the oblique one is then requested
        // from mirror_ itself.
        mirror_->setProjection(current.projection());
        mirror_->setProjection(mirror_->obliqueProjection({cn.x, cn.y, cn.z, -dot(cp, cn)}));
        mirror_->cullingMask = platform::LayerMask::all().without(4);
        mirror_->targetTexture = texture_;
        // The renderer is shared with the pass that is still under way, so the light count is
        // saved and put back afterwards. A reflection reverses the winding of triangles, hence the
        // inverted culling during this pass.
        const int lights = rt->renderer().pixelLightCount();
        rt->renderer().setPixelLightCount(0);
        rt->renderer().setInvertCulling(true);
        rt->renderer().renderCamera(*scene(), *mirror_);
        rt->renderer().setInvertCulling(false);
        rt->renderer().setPixelLightCount(lights);
        // Only materials that have this texture slot receive the image; sceneMaterial sets the
        // slot up for reflective ones.
        for (const auto& material : renderer->materials) {
            if (material && material->hasTexture("_ReflectionTex"))
                material->setTexture("_ReflectionTex", texture_);
        }
        inside_ = false;
    }

  private:
    platform::TexturePtr texture_;
    Camera* mirror_ = nullptr;
    bool inside_ = false;
};

void place(Node& node, const assets::Transform& t) {
    node.setLocalPosition(vec(t.position));
    node.setLocalEulerAngles(vec(t.rotationDegrees));
    node.setLocalScale(vec(t.scale));
}

// Creates a placed node with one mesh and one material, the material being named after the node.
Node* meshChild(Scene& scene, Node* parent, const std::string& name, const std::string& mesh,
                const assets::Material& material, const assets::Transform& t) {
    Node* n = scene.createNode(name, parent);
    place(*n, t);
    auto* r = n->add<platform::MeshRenderer>();
    r->mesh = mesh;
    r->materials.push_back(sceneMaterial(material, name));
    return n;
}

// Builds the catalogue's room items; with `onlyUnder` set, only that root and its subtree.
void buildRoom(Scene& scene, const std::string& onlyUnder = "") {
    // Maps full paths such as "Room/pendant" to their nodes. A parent has to come before its
    // children in the catalogue list, since a path not yet in the map leaves the child at the top
    // level.
    std::map<std::string, Node*> byPath;
    for (const assets::SceneItem& item : assets::catalog().roomScene()) {
        // The root is the first path segment: parent "Room/shelf" gives "Room", parent "Room" has
        // no slash and is taken whole, and an item without a parent is its own root.
        const std::string root =
            item.parent.empty() ? item.name : item.parent.substr(0, item.parent.find('/'));
        if (!onlyUnder.empty() && root != onlyUnder) continue;
        auto parent = byPath.find(item.parent);
        Node* p = parent != byPath.end() ? parent->second : nullptr;
        Node* n = item.mesh.empty()
                      ? scene.createNode(item.name, p)
                      : meshChild(scene, p, item.name, item.mesh, item.material, item.transform);
        // Needed for items without a mesh, which become plain group nodes; meshChild has already
        // placed the others.
        place(*n, item.transform);
        n->setActive(item.active);
        // One mirror pass is enough for the demo: the table top mirrors, the glossy squares
        // only shine.
        if (item.material.reflective && item.mesh.rfind("Tables/", 0) == 0) n->add<DemoMirror>();
        byPath[item.parent.empty() ? item.name : item.parent + "/" + item.name] = n;
    }
}

// Sets up both sides' 32 pieces. Each one gets its solid mesh, its shadow and its flat sprite, and
// the view only decides which of them are active.
void buildPieces(Scene& scene, const DemoSceneOptions& o) {
    constexpr std::array<int, 8> kBackRank{0, 1, 2, 3,
                                           4, 2, 1, 0};  // template indices R N B Q K B N R
    const float y = assets::kBoardHeights[3];
    Node* parent = scene.createNode("PiecesParent");
    const bool flat = o.view == DemoView::Top2D;
    for (int side = 0; side < 2; ++side) {
        for (int file = 0; file < 8; ++file) {
            for (int row = 0; row < 2; ++row) {
                // Templates 0 to 5 belong to the first side and 6 to 11 to the second, with the
                // pawn last in each group. A pawn of side 1 is 5 + 6 = 11.
                const int index = (row == 0 ? kBackRank[file] : 5) + side * 6;
                // Row 0 is the back rank, so side 1 counts down from the far edge: row 0 is rank 7
                // and row 1 is rank 6.
                const int rank = side == 0 ? row : 7 - row;
                const assets::PieceTemplate& t = assets::catalog().pieceTemplate(o.pieceSet, index);
                Node* piece = scene.createNode(t.name, parent);
                // Centres the board on the parent with squares one unit wide: file 0 sits at -3.5
                // and file 7 at 3.5.
                piece->setLocalPosition({file - 3.5f, y, rank - 3.5f});
                meshChild(scene, piece, "innerMesh", t.innerMesh, t.innerMaterial, t.innerTransform)
                    ->setActive(!flat);
                meshChild(scene, piece, "piecesShadow", t.shadowMesh, t.shadowMaterial,
                          t.shadowTransform)
                    ->setActive(!flat);
                meshChild(scene, piece, "2dPiece", t.spriteMesh, t.spriteMaterial,
                          t.spriteTransform)
                    ->setActive(flat);
            }
        }
    }
}

void buildCamera(Scene& scene, const DemoSceneOptions& o) {
    Node* node = scene.createNode("Camera");
    auto* c = node->add<Camera>();
    // The lower bound of 1 keeps a zero height from dividing by zero.
    c->aspect = o.screenWidth / std::max(o.screenHeight, 1.0f);
    c->fieldOfView = 40;
    c->nearClip = 0.3f;
    c->farClip = 1000;
    c->clearMode = platform::ClearMode::SolidColor;
    c->background = {0.08f, 0.06f, 0.05f, 1};
    // These values serve the menu view; the other two views replace them.
    Vec3 position{0, 9, -11};
    Vec3 target{0, 0.5f, 0};
    if (o.view == DemoView::Game3D) {
        position = {0, 12.2f, -14.6f};
        target = {0, 0, 0};
    } else if (o.view == DemoView::Top2D) {
        position = {0, 12, 0};  // below the pendant lamp; the orthographic view ignores distance
        c->orthographic = true;
        c->orthographicSize = 5;
        // From a height of 12 looking down, a near plane of 5 cuts away everything above y = 7.
        c->nearClip = 5;
    }
    // Comes after the branches, once the lens settings are final.
    c->rebuildProjection();
    node->setPosition(position);
    // Looking straight down, the view direction would be parallel to the up axis and leave the
    // roll undefined, so the top view uses a fixed pitch of 90 degrees.
    node->setRotation(o.view == DemoView::Top2D ? Quat::euler(90, 0, 0)
                                                : Quat::lookRotation(target - position));
    node->add<platform::BlurEffect>()->setEnabled(o.blur);
}

Node* uiNode(Scene& scene, const std::string& name, Node* parent, platform::Vec2 anchor,
             platform::Vec2 position, platform::Vec2 size) {
    Node* n = scene.createNode(name, parent);
    auto* rt = n->add<platform::RectTransform>();
    // Both anchors are the same point, so the node keeps the given size instead of stretching with
    // its parent.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return n;
}

platform::Text* label(Node* n, const std::string& text, float size, bool bold,
                      platform::TextAlign align, platform::Color colour) {
    auto* t = n->add<platform::Text>();
    t->setText(text);
    t->fontSize = size;
    t->font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
    t->align = align;
    t->color = colour;
    return t;
}

void buildMenu(Scene& scene, const DemoSceneOptions& o) {
    Node* canvasNode = scene.createNode("Canvas");
    auto* canvas = canvasNode->add<platform::Canvas>();
    // Positions and sizes below are written for a height of 720; a screen 1080 high scales them by
    // 1.5.
    canvas->scaleFactor = o.screenHeight / 720.0f;
    canvasNode->add<platform::RectTransform>()->fillParent();
    const platform::Color cream{1.0f, 0.94f, 0.84f, 1};
    if (o.view == DemoView::Menu) {
        Node* title = uiNode(scene, "GameName", canvasNode, {0.5f, 1}, {0, -80}, {700, 110});
        label(title, "CHESS ROOM", 72, true, platform::TextAlign::MiddleCenter, cream);
        Node* panel = uiNode(scene, "MainMenu", canvasNode, {0, 0.5f}, {210, -40}, {320, 330});
        auto* bg = panel->add<platform::Image>();
        bg->sprite = platform::makeTexture("UI/rounded");
        bg->color = {0.10f, 0.07f, 0.05f, 0.72f};
        const char* buttons[4] = {"PLAY", "CONTINUE", "CUSTOMIZE", "SETTINGS"};
        for (int i = 0; i < 4; ++i) {
            Node* b =
                uiNode(scene, buttons[i], panel, {0.5f, 1}, {0, -60.0f - 70.0f * i}, {260, 54});
            auto* img = b->add<platform::Image>();
            img->sprite = platform::makeTexture("UI/roundedSmall");
            img->color = i == 0 ? platform::Color{0.78f, 0.55f, 0.26f, 1}
                                : platform::Color{0.32f, 0.23f, 0.16f, 0.95f};
            b->add<platform::Button>();
            label(uiNode(scene, "Text", b, {0.5f, 0.5f}, {0, 0}, {260, 54}), buttons[i], 24, true,
                  platform::TextAlign::MiddleCenter, cream);
        }
    } else {
        Node* bar = uiNode(scene, "InGame", canvasNode, {0.5f, 1}, {0, -36}, {520, 52});
        auto* bg = bar->add<platform::Image>();
        bg->sprite = platform::makeTexture("UI/rounded");
        bg->color = {0.10f, 0.07f, 0.05f, 0.6f};
        label(bar, "WHITE TO MOVE", 26, true, platform::TextAlign::MiddleCenter, cream);
    }
}

}  // namespace

platform::MaterialPtr sceneMaterial(const assets::Material& m, const std::string& name) {
    auto material = platform::makeMaterial(name, {m.colour.r, m.colour.g, m.colour.b, m.colour.a},
                                           platform::makeTexture(m.image));
    material->flags = (m.transparent ? platform::kRenderTransparent : 0u) |
                      (m.unlit ? platform::kRenderUnlit : 0u);
    // Reflective materials carry no specular or shininess values; the others have them written
    // into the shader text.
    material->shader = m.reflective ? "reflective"
                                    : "lit specular=" + std::to_string(m.specular) +
                                          " shininess=" + std::to_string(m.shininess);
    // Names the slot that DemoMirror looks for; it stays empty until the first mirror pass.
    if (m.reflective) material->setTexture("_ReflectionTex", nullptr);
    return material;
}

bool addRoomDressing(Scene& scene) {
    // A scene that already has a "Room" is left untouched, so a repeated call adds nothing.
    if (scene.find("Room") != nullptr) return false;
    buildRoom(scene, "Room");
    // The game's top view looks straight down from above the ceiling, through the pendant
    // lamp over the table; the room keeps the lamp's light but not its shade.
    if (Node* pendant = scene.find("Room/pendant")) pendant->setActive(false);
    // Looks again instead of assuming success, because a catalogue without "Room" items builds
    // nothing.
    return scene.find("Room") != nullptr;
}

// No step looks up nodes made by another, but each call adds a full set, so building twice into
// one scene would duplicate everything.
void buildDemoScene(Scene& scene, const DemoSceneOptions& options) {
    buildRoom(scene);
    buildPieces(scene, options);
    buildCamera(scene, options);
    buildMenu(scene, options);
}

}  // namespace chessroom::app
