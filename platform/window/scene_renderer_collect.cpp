// What a frame of the scene renderer draws, and its fingerprint: the scene index (the nodes
// that lead to mesh renderers and lines, made again only when the tree's structure changes),
// this frame's draw items from it, and the signature that lets an unchanged frame be skipped.
#include <algorithm>

#include "platform/node.h"
#include "platform/render_components.h"
#include "platform/window/frame_signature.h"
#include "platform/window/scene_renderer.h"

namespace chessroom::platform::window {

// Adds the node before its children, so a parent's index is smaller than its child's and collect()
// can place them in one pass. A node stays when it or a descendant has a mesh renderer or a line.
// For a root A with children B (a mesh) and C (nothing), the list grows to A, B, C and then drops
// C, leaving A at 0 and B at 1 with parent 0.
void SceneRenderer::indexNode(const Node& node, int parent) {
    const int self = static_cast<int>(indexNodes_.size());
    indexNodes_.push_back({&node, parent});
    const std::size_t meshesBefore = indexMeshes_.size(), linesBefore = indexLines_.size();
    for (Component* c : node.components()) {
        if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
            // Name and meshes stay empty until collect() first needs them.
            indexMeshes_.push_back({self, r, {}, nullptr, {}});
        } else if (auto* l = dynamic_cast<Line*>(c)) {
            indexLines_.push_back({self, l});
        }
    }
    const std::size_t nodesBefore = indexNodes_.size();
    for (int i = 0; i < node.childCount(); ++i) indexNode(*node.child(i), self);
    // A subtree without anything to draw is left out, so frames do not walk the UI.
    const bool drawsHere = indexMeshes_.size() > meshesBefore || indexLines_.size() > linesBefore;
    // Removing the last entry is enough: an unchanged size means the children have removed
    // themselves, so this node is at the end again and no mesh or line holds its index.
    if (!drawsHere && indexNodes_.size() == nodesBefore) indexNodes_.pop_back();
}

void SceneRenderer::indexScene(const Scene& scene) {
    // The index keeps raw pointers to nodes and components, so it may stand only while the
    // structure version is the same.
    if (indexVersion_ == scene.structureVersion()) return;
    indexNodes_.clear();
    indexMeshes_.clear();
    indexLines_.clear();
    for (const auto& root : scene.roots()) indexNode(*root, -1);
    nodeWorld_.resize(indexNodes_.size());
    nodeShown_.resize(indexNodes_.size());
    indexVersion_ = scene.structureVersion();
}

// Must run before signature(), which reads items_ and lines_ as they were filled here.
void SceneRenderer::collect(Scene& scene) {
    indexScene(scene);
    items_.clear();
    lines_.clear();
    // Parents come before their children, so one pass places every node.
    for (std::size_t i = 0; i < indexNodes_.size(); ++i) {
        const IndexedNode& n = indexNodes_[i];
        const bool parentShown = n.parent < 0 || nodeShown_[std::size_t(n.parent)] != 0;
        nodeShown_[i] = parentShown && n.node->activeSelf();
        // A hidden node keeps an outdated matrix. It is not read: its children are hidden too, and
        // the loops below check nodeShown_ first.
        if (!nodeShown_[i]) continue;
        const Mat4& parentWorld =
            n.parent < 0 ? Mat4::identity() : nodeWorld_[std::size_t(n.parent)];
        nodeWorld_[i] = parentWorld * n.node->localMatrix();
    }
    for (IndexedMesh& m : indexMeshes_) {
        const auto at = std::size_t(m.node);
        const MeshRenderer* r = m.renderer;
        if (!nodeShown_[at] || !r->enabled()) continue;
        // signature() dereferences the material of every item, so a renderer without one must not
        // get past this line.
        if (r->mesh.empty() || r->material() == nullptr) continue;
        // The cache is asked by name only when the renderer names another mesh or the last lookup
        // found none, so a missing mesh is tried again each frame.
        if (m.meshName != r->mesh || m.mesh == nullptr) {
            m.meshName = r->mesh;
            m.mesh = cache_.mesh(r->mesh);
            for (int level = 1; level <= GpuCache::kCoarseLevels; ++level)
                m.coarser[level - 1] = m.mesh ? cache_.coarseMesh(r->mesh, level) : nullptr;
        }
        if (m.mesh == nullptr) continue;
        const Node& node = *indexNodes_[at].node;
        items_.push_back({&node, r, m.mesh, m.coarser, m.mesh, nodeWorld_[at], node.layer(), 0});
    }
    for (const IndexedLine& l : indexLines_) {
        const auto at = std::size_t(l.node);
        if (!nodeShown_[at] || !l.line->enabled() || l.line->points.size() < 2) continue;
        lines_.push_back({l.line, nodeWorld_[at], indexNodes_[at].node->layer()});
    }
    collected_ = true;
}

// Whatever can change the picture has to be added here, or a frame that differs only in that
// counts as unchanged.
std::uint64_t SceneRenderer::signature(Scene& scene, const std::vector<Camera*>& cameras,
                                       std::uint64_t& uiSignature) {
    FrameSignature sig;
    sig.add(screenWidth_);
    sig.add(screenHeight_);
    sig.add(renderScale_);
    sig.add(lighting);
    for (const DrawItem& item : items_) {
        const Material& m = *item.renderer->material();
        sig.add(item.mesh);
        sig.add(item.world);
        sig.add(item.layer);
        sig.add(&m);
        sig.add(m.color);
        sig.add(m.flags);
        sig.add(std::string_view(m.shader));
        sig.add(m.mainTexture.get());
        if (m.mainTexture) sig.add(std::string_view(m.mainTexture->name));
        for (const auto& [slot, texture] : m.textures) sig.add(texture.get());
    }
    for (const LineItem& line : lines_) {
        sig.add(line.world);
        sig.add(line.line->color);
        sig.add(line.line->width);
        sig.add(line.line->useWorldSpace);
        // The points go in by content, as moving one leaves the vector's address the same.
        sig.bytes(line.line->points.data(), line.line->points.size() * sizeof(Vec3));
    }
    for (const Camera* c : cameras) {
        sig.add(c->worldToCamera());
        sig.add(c->projection());
        sig.add(c->clearMode);
        sig.add(c->background);
        sig.add(c->cullingMask);
        sig.add(c->targetTexture.get());
        const auto* blur = c->node()->get<platform::BlurEffect>();
        sig.add(blur != nullptr && blur->enabled());
        if (blur != nullptr) sig.add(blur->strength);
    }
    // The UI has a fingerprint of its own so that a frame changed only by ambient motion can be
    // told from one whose UI changed. It is then added to the whole, so a UI change alone also
    // gets the frame drawn.
    FrameSignature ui;
    ui_.collect(scene, screenWidth_, screenHeight_, ui);
    uiSignature = ui.value();
    sig.add(uiSignature);
    // 0 is kept for "never drawn": invalidate() relies on it.
    return sig.value() == 0 ? 1 : sig.value();
}

}  // namespace chessroom::platform::window
