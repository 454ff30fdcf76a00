/*
 * Changes a node tree directly and checks lookups, activation, transforms, copying, destruction
 * and the per-type component lists. Most effects are checked right after the call, with no frame
 * in between; the tests step the runtime where delays or the release of destroyed nodes matter.
 * Destruction has two stages: lookups and handles lose the object at once, and its memory goes at
 * the end of the frame. Misuse such as a missing required path or a parent cycle is reported
 * through the shared list of check failures, which the fixture empties before each test.
 */
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/log.h"
#include "platform/check.h"
#include "platform/runtime.h"
#include "probe.h"

namespace chessroom::platform {
namespace {

using testing::Probe;

// Compares each axis on its own with an absolute tolerance, since composed rotations and scales
// leave small rounding errors.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class SceneTest : public ::testing::Test {
  protected:
    // Recorded failures survive from one test to the next, so exact counts hold only after this
    // reset.
    void SetUp() override { clearCheckFailures(); }
    Runtime rt;
    // Bound to the scene inside rt, so it must be declared after rt: members are initialised in
    // declaration order.
    Scene& scene = rt.scene();
};

TEST_F(SceneTest, FindsByPathAfterRenamesAndReparenting) {
    Node* canvas = scene.createNode("Canvas");
    Node* all = scene.createNode("AllParent", canvas);
    Node* menu = scene.createNode("MainMenu", all);
    Node* other = scene.createNode("Other");
    EXPECT_EQ(scene.find("Canvas/AllParent/MainMenu"), menu);
    EXPECT_EQ(scene.find("/Canvas/AllParent/MainMenu"), menu);
    EXPECT_EQ(scene.find("AllParent/MainMenu"), menu);      // a path may start below the roots
    EXPECT_EQ(scene.find("/AllParent/MainMenu"), nullptr);  // but "/" anchors at a root
    EXPECT_EQ(scene.find("MainMenu"), menu);
    // A trailing slash is ignored.
    EXPECT_EQ(scene.find("Canvas/AllParent/MainMenu/"), menu);
    EXPECT_EQ(canvas->find("AllParent/MainMenu"), menu);

    menu->setName("Pause");
    // The same path was found just before the rename, so a remembered result would show up here as
    // a stale hit.
    EXPECT_EQ(scene.find("Canvas/AllParent/MainMenu"), nullptr);
    EXPECT_EQ(scene.find("Canvas/AllParent/Pause"), menu);

    menu->setParent(other);
    EXPECT_EQ(scene.find("Canvas/AllParent/Pause"), nullptr);
    EXPECT_EQ(scene.find("Other/Pause"), menu);
    EXPECT_EQ(menu->path(), "Other/Pause");
    // The misses above came from find(), which is silent; only require() records a failure.
    EXPECT_TRUE(checkFailures().empty());
}

TEST_F(SceneTest, FindSeesInactiveNodesAndSkipsDestroyedOnes) {
    Node* parent = scene.createNode("PiecesParent");
    Node* old = scene.createNode("Piece_e2", parent);
    parent->setActive(false);
    EXPECT_EQ(scene.find("PiecesParent/Piece_e2"), old);
    scene.destroy(old);
    // Both nodes share a name and a parent, so the lookup below tells whether the destroyed one
    // still hides the new one.
    Node* fresh = scene.createNode("Piece_e2", parent);
    // Same frame: the destroyed one is already invisible.
    EXPECT_EQ(scene.find("PiecesParent/Piece_e2"), fresh);
    EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(SceneTest, LoudFindLogsAndRecordsMissingPaths) {
    scene.createNode("Canvas");
    // Must be alive before the failing lookup, or the message would not be captured.
    LogCapture log;
    EXPECT_EQ(scene.require("Canvas/Missing"), nullptr);
    EXPECT_TRUE(log.contains("Canvas/Missing"));
    ASSERT_EQ(checkFailures().size(), 1u);
    Node* canvas = scene.find("Canvas");
    // The path is relative to canvas, and the miss is added to the same list: one failure before,
    // two now.
    EXPECT_EQ(canvas->require("Nope"), nullptr);
    EXPECT_EQ(checkFailures().size(), 2u);
}

TEST_F(SceneTest, ActiveInHierarchyFollowsAncestorsAndNotifiesComponents) {
    Node* a = scene.createNode("a");
    Node* b = scene.createNode("b", a);
    Probe* p = b->add<Probe>();
    // Adding a component to an active node enables it at once, without waiting for a frame.
    EXPECT_EQ(p->enables, 1);
    a->setActive(false);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(p->disables, 1);
    b->setActive(false);  // no change in the hierarchy state: no callback
    EXPECT_EQ(p->disables, 1);
    a->setActive(true);
    // b's own flag is still off, so switching its parent on does not change b's state in the
    // hierarchy.
    EXPECT_EQ(p->enables, 1);
    b->setActive(true);
    EXPECT_EQ(p->enables, 2);
    // Re-parenting under an inactive node disables.
    Node* hidden = scene.createNode("hidden");
    hidden->setActive(false);
    b->setParent(hidden);
    // The callback follows the state in the hierarchy: b's own flag stays on, but its new parent
    // is inactive.
    EXPECT_EQ(p->disables, 2);
    p->setEnabled(false);
    hidden->setActive(true);
    EXPECT_EQ(p->enables, 2);  // the component itself is disabled
}

TEST_F(SceneTest, ReparentKeepsWorldPoseOrLocalPlacementAsAsked) {
    Node* board = scene.createNode("board");
    board->setPosition({10, 0, 5});
    board->setEulerAngles({0, 90, 0});
    board->setLocalScale({2, 2, 2});
    Node* cam = scene.createNode("cam");
    cam->setPosition({1.6f, 7.1f, -7.5f});
    cam->setEulerAngles({20, 180, 0});
    Vec3 worldPos = cam->position();
    Quat worldRot = cam->rotation();

    ASSERT_TRUE(cam->setParent(board, true));
    expectNear(cam->position(), worldPos);
    EXPECT_LT(angleBetween(cam->rotation(), worldRot), 1e-2f);
    // The board's scale is 2, so the local scale must have become 0.5 for the world scale to stay
    // 1.
    expectNear(cam->lossyScale(), {1, 1, 1});

    // Keeping the local placement moves it in the world.
    Node* other = scene.createNode("other");
    other->setPosition({0, 100, 0});
    // The offset from the board is (-8.4, 7.1, -12.5). Undoing the 90 degree turn gives (12.5,
    // 7.1, -8.4), and halving for the scale gives (6.25, 3.55, -4.2). Under the next parent the
    // same local values mean a world height of 103.55.
    Vec3 local = cam->localPosition();
    ASSERT_TRUE(cam->setParent(other, false));
    expectNear(cam->localPosition(), local);
    expectNear(cam->position(), local + Vec3{0, 100, 0});

    // Detaching to the root keeps the world pose.
    Vec3 before = cam->position();
    // Without the second argument, setParent() keeps the world pose.
    cam->setParent(nullptr);
    expectNear(cam->position(), before);
}

TEST_F(SceneTest, ReparentUnderOwnDescendantFailsLoudlyAndChangesNothing) {
    Node* a = scene.createNode("a");
    Node* b = scene.createNode("b", a);
    // Either call would close a loop in the tree. Each is refused before anything changes and
    // records one failure, hence the count of 2.
    EXPECT_FALSE(a->setParent(b));
    EXPECT_FALSE(a->setParent(a));
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(checkFailures().size(), 2u);
}

TEST_F(SceneTest, CopyKeepsNamesFlagsTransformsAndComponents) {
    Node* templ = scene.createNode("PrefabKnight");
    Node* mesh = scene.createNode("innerMesh", templ);
    Node* flat = scene.createNode("2dPiece", templ);
    flat->setActive(false);
    mesh->setLocalPosition({0, 0.5f, 0});
    mesh->setLayer(9);
    Probe* original = mesh->add<Probe>();
    original->score = 42;
    templ->setActive(false);

    Node* piece = scene.copy(*templ, {3, 0.5f, 4}, Quat::identity(), nullptr);
    EXPECT_EQ(piece->name(), "PrefabKnight");
    EXPECT_FALSE(piece->activeSelf());  // a copy of a hidden template starts hidden
    piece->setActive(true);
    // With the copy renamed, the template is the only root left under the old name, so the last
    // lookup is unambiguous.
    piece->setName("Piece_b1");
    Node* copyMesh = piece->find("innerMesh");
    ASSERT_NE(copyMesh, nullptr);
    EXPECT_EQ(copyMesh->layer(), 9);
    // The copy stands at y = 0.5 and the mesh keeps its local offset of 0.5, which gives 1.0.
    expectNear(copyMesh->position(), {3, 1.0f, 4});
    EXPECT_FALSE(piece->find("2dPiece")->activeSelf());
    Probe* copied = copyMesh->get<Probe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original);
    // The score was set on the instance, so a freshly built component would not carry it; the copy
    // takes over field values.
    EXPECT_EQ(copied->score, 42);
    // The copy registers its own operations: calling one changes the copy only.
    EXPECT_TRUE(copied->call("ping"));
    EXPECT_EQ(copied->pings, 1);
    EXPECT_EQ(original->pings, 0);
    EXPECT_EQ(copied->readField("score"), FieldValue{42});
    // The template is untouched.
    EXPECT_EQ(templ->name(), "PrefabKnight");
    EXPECT_EQ(scene.find("PrefabKnight/innerMesh"), mesh);
}

TEST_F(SceneTest, DestructionDuringWalkIsSafeAndTakesEffectAtOnceForLookups) {
    Node* parent = scene.createNode("PiecesParent");
    for (int i = 0; i < 8; ++i) scene.createNode("p" + std::to_string(i), parent);
    int visited = 0;
    for (Node* child : parent->children()) {
        ++visited;
        scene.destroy(child);
        // Walking on a snapshot while the live list shrinks.
        EXPECT_EQ(child->name().substr(0, 1), "p");  // still readable until the frame ends
    }
    EXPECT_EQ(visited, 8);
    EXPECT_EQ(parent->childCount(), 0);
    // The nodes were already out of the child list; this step only releases them, so the count
    // stays at 0.
    rt.step(1.0 / 60);  // frees them
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(SceneTest, HandlesTurnNullOnDestroyAndCallbacksRun) {
    Node* n = scene.createNode("n");
    Node* child = scene.createNode("child", n);
    Probe* p = child->add<Probe>();
    NodeHandle h = n->handle();
    Handle<Probe> ph = child->getHandle<Probe>();
    ASSERT_TRUE(h);
    ASSERT_TRUE(ph);
    // Destroying n takes its whole subtree along, and the disable and destroy callbacks run inside
    // this call, once each.
    scene.destroy(n);
    EXPECT_FALSE(h);
    EXPECT_FALSE(ph);
    EXPECT_EQ(p->disables, 1);
    EXPECT_EQ(p->destroys, 1);
    rt.step(1.0 / 60);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(p->updates, 0);  // destroyed before its first frame
}

TEST_F(SceneTest, DelayedDestructionFollowsTheGameClock) {
    Node* n = scene.createNode("Piece_OLD");
    NodeHandle h = n->handle();
    // The delay counts game time: 60 frames make 1 s, the 300 paused frames add nothing, and 61
    // more bring the sum to about 2.017 s. The extra frame keeps rounding from leaving it just
    // short of 2.
    scene.destroy(n, 2.0);
    rt.run(60, 1.0 / 60);  // 1 s
    EXPECT_TRUE(h);
    rt.clock().setTimeScale(0);
    rt.run(300, 1.0 / 60);  // paused: no progress
    EXPECT_TRUE(h);
    rt.clock().setTimeScale(1);
    rt.run(61, 1.0 / 60);
    EXPECT_FALSE(h);
}

TEST_F(SceneTest, ComponentRemovalAfterDelay) {
    Node* n = scene.createNode("innerMesh");
    Probe* p = n->add<Probe>();
    Handle<Probe> ph = n->getHandle<Probe>();
    // Removes the component and leaves its node. After 20 frames 0.33 s have passed, after 40
    // frames 0.67 s, so the 0.5 s delay ends in the second run.
    scene.destroy(p, 0.5);
    rt.run(20, 1.0 / 60);
    EXPECT_TRUE(ph);
    rt.run(20, 1.0 / 60);
    EXPECT_FALSE(ph);
    EXPECT_EQ(n->get<Probe>(), nullptr);
}

TEST_F(SceneTest, ComponentLookupsInChildren) {
    Node* root = rt.scene().createNode("PiecesParent");
    Node* a = rt.scene().createNode("a", root);
    Node* b = rt.scene().createNode("b", a);
    Probe* pa = a->add<Probe>();
    Probe* pb = b->add<Probe>();
    EXPECT_EQ(root->getInChildren<Probe>(), pa);
    // The list is in tree order, with a parent's component before those of its children.
    EXPECT_EQ(root->getAllInChildren<Probe>(), (std::vector<Probe*>{pa, pb}));
    a->setActive(false);
    // Inactive nodes are skipped unless the argument is true; b is left out as well, because its
    // parent is inactive.
    EXPECT_EQ(root->getInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->getInChildren<Probe>(true), pa);
    EXPECT_TRUE(root->getAllInChildren<Probe>().empty());
    EXPECT_EQ(root->getAllInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(b->componentByName("Probe"), pb);
    // Unlike the child searches, all() also lists components on inactive nodes.
    EXPECT_EQ(rt.scene().all<Probe>().size(), 2u);
}

// A second kind of component, so the per-type lists are told apart.
class Marker : public ComponentOf<Marker> {
  public:
    static constexpr const char* kTypeName = "Marker";
};

// What all<T>() answers must equal a fresh walk of the tree after every kind of change.
std::vector<Probe*> probesByWalk(const Scene& scene) {
    std::vector<Probe*> out;
    // Goes through the full component list and tests each type, so it does not depend on the
    // per-type answer under test. The order is kept, so comparing the vectors checks the order
    // too.
    for (Component* c : scene.allComponents()) {
        if (auto* p = dynamic_cast<Probe*>(c)) out.push_back(p);
    }
    return out;
}

TEST_F(SceneTest, ComponentsByTypeFollowEveryChangeOfTheTree) {
    Node* a = scene.createNode("a");
    Node* b = scene.createNode("b");
    Node* c = scene.createNode("c", a);
    a->add<Probe>();
    c->add<Marker>();
    // The rows build on each other and must keep their order. The tree starts with one probe, and
    // the two attach rows make three. The copy doubles them to six, destroying c's probe leaves
    // five, and destroying c takes b along and leaves four.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"attach", [&] { b->add<Probe>(); }},
        {"attach under a child", [&] { c->add<Probe>(); }},
        {"reparent", [&] { b->setParent(c); }},
        {"reorder", [&] { c->setAsFirstSibling(); }},
        {"copy", [&] { scene.copy(*a); }},
        {"deactivate (still listed)", [&] { a->setActive(false); }},
        {"destroy a component", [&] { scene.destroy(c->get<Probe>()); }},
        {"destroy a subtree", [&] { scene.destroy(c); }},
        {"new node", [&] { scene.createNode("d", b)->add<Probe>(); }},
    };
    for (const auto& step : changes) {
        (void)scene.all<Probe>();  // the list of the state before the change
        step.apply();
        EXPECT_EQ(scene.all<Probe>(), probesByWalk(scene)) << step.change;
    }
    EXPECT_EQ(scene.all<Marker>().size(), 1u);  // the copy of c carries the second marker
}

// Counts, when it is destroyed, the watchers the scene still lists.
class Watcher : public ComponentOf<Watcher> {
  public:
    static constexpr const char* kTypeName = "Watcher";
    std::size_t* seen = nullptr;
    void onDestroy() override {
        // Only a watcher given a target reports; the one that stays has none and skips this.
        if (seen != nullptr) *seen = scene()->all<Watcher>().size();
    }
};

TEST_F(SceneTest, ComponentsByTypeLeaveOutADestroyedSubtreeDuringItsCallbacks) {
    // A value no right answer can give, so a callback that never ran would also fail the test.
    std::size_t seen = 99;
    Node* gone = scene.createNode("gone");
    scene.createNode("stays")->add<Watcher>();
    gone->add<Watcher>()->seen = &seen;
    EXPECT_EQ(scene.all<Watcher>().size(), 2u);
    scene.destroy(gone);
    // Only the staying watcher is counted: the subtree leaves the lists before its callbacks run.
    EXPECT_EQ(seen, 1u);
}

TEST_F(SceneTest, StructureVersionChangesWithTheTreeAndNeverRepeatsAcrossScenes) {
    const std::uint64_t start = scene.structureVersion();
    Node* n = scene.createNode("n");
    const std::uint64_t afterCreate = scene.structureVersion();
    EXPECT_NE(afterCreate, start);
    n->setPosition({1, 2, 3});
    n->setActive(false);
    EXPECT_EQ(scene.structureVersion(), afterCreate);  // moves and flags are read per frame
    Scene other;
    // A new scene starts above the versions already handed out, so a number remembered from one
    // scene cannot match another by chance.
    EXPECT_GT(other.structureVersion(), afterCreate);
}

TEST_F(SceneTest, SiblingOrderCanBeChanged) {
    Node* p = scene.createNode("TabBtn0");
    Node* a = scene.createNode("a", p);
    Node* b = scene.createNode("b", p);
    Node* arrow = scene.createNode("SelectedArrow", p);
    arrow->setAsFirstSibling();
    EXPECT_EQ(p->child(0), arrow);
    EXPECT_EQ(p->child(1), a);
    EXPECT_EQ(p->child(2), b);
    EXPECT_EQ(arrow->siblingIndex(), 0);
    // An index past the last child gives null.
    EXPECT_EQ(p->child(3), nullptr);
}

TEST_F(SceneTest, WorldTransformsComposeDownTheTree) {
    Node* a = scene.createNode("a");
    a->setPosition({1, 0, 0});
    a->setEulerAngles({0, 90, 0});
    Node* b = scene.createNode("b", a);
    b->setLocalPosition({0, 0, 2});  // along a's forward, which is world +x
    // a stands at x = 1, and 2 units along its forward add 2 to x.
    expectNear(b->position(), {3, 0, 0});
    b->setPosition({1, 5, 0});
    expectNear(b->localPosition(), {0, 5, 0});
    b->setRotation(Quat::euler(0, 0, 0));
    // b must cancel its parent's turn of 90 degrees. That is -90, reported as 270, since angles
    // are read back in positive form.
    expectNear(b->localEulerAngles(), {0, 270, 0}, 1e-3f);
    expectNear(a->transformPoint({0, 0, 1}), {2, 0, 0});
    expectNear(a->inverseTransformPoint({2, 0, 0}), {0, 0, 1});
}

}  // namespace
}  // namespace chessroom::platform
