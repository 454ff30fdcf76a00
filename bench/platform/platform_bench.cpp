// Costs of the engine layer on a scene the size of the game's: one frame step, lookups by
// path, a board tap's ray cast, a preferences save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/damping.h"
#include "platform/picking.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace chessroom::platform {
namespace {

// "prefix" + number, built without the temporary concatenation GCC 12 misreads (-Wrestrict).
std::string numbered(const char* prefix, int n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

// Spins a little every frame, as the game's small widgets do.
class Spinner : public ComponentOf<Spinner> {
  public:
    static constexpr const char* kTypeName = "Spinner";
    float value = 0, velocity = 0;
    // There is no early exit once value settles near 1, so each update still makes the smoothDamp
    // call, however long the benchmark runs.
    void update() override {
        value = smoothDamp(value, 1.0f, velocity, 0.15f, runtime()->clock().gameDelta());
    }
};

// 64 squares with colliders, 32 pieces of three children each, a canvas of 19 screens with
// 20 widgets each (about 600 nodes), 150 updating components.
void buildScene(Runtime& rt) {
    Scene& s = rt.scene();
    Node* places = s.createNode("BoardPlaces");
    for (int i = 0; i < 64; ++i) {
        // The file letter comes from i % 8 and the rank from i / 8: i = 10 gives Place_c2 at x =
        // 2, z = 1.
        std::string name = "Place_";
        name += static_cast<char>('a' + i % 8);
        name += std::to_string(i / 8 + 1);
        Node* p = s.createNode(name, places);
        // The tap benchmark's ray cast is masked to this layer, so the two numbers must stay
        // equal.
        p->setLayer(8);
        p->setPosition({static_cast<float>(i % 8), 0.5f, static_cast<float>(i / 8)});
        p->add<BoxCollider>()->size = {1, 0.05f, 1};
    }
    Node* pieces = s.createNode("PiecesParent");
    for (int i = 0; i < 32; ++i) {
        Node* piece = s.createNode(numbered("Piece_", i), pieces);
        s.createNode("innerMesh", piece)->add<MeshRenderer>()->mesh = "PieceKnight";
        s.createNode("piecesShadow", piece)->add<MeshRenderer>()->mesh = "Shadow";
        s.createNode("2dPiece", piece)->setActive(false);
    }
    Node* cam = s.createNode("Camera");
    // Above the middle of the board, whose square centres run from 0 to 7 in x and z, and pitched
    // 90 degrees to look straight down.
    cam->setPosition({3.5f, 12, 3.5f});
    cam->setEulerAngles({90, 0, 0});
    cam->add<Camera>();
    Node* canvas = s.createNode("Canvas");
    canvas->add<Canvas>();
    Node* all = s.createNode("AllParent", canvas);
    for (int screen = 0; screen < 19; ++screen) {
        Node* panel = s.createNode(numbered("Screen", screen), all);
        panel->add<RectTransform>()->fillParent();
        // Only Screen0 and Screen1 are active; the other 17 panels stay in the tree as inactive
        // nodes.
        panel->setActive(screen < 2);
        for (int w = 0; w < 20; ++w) {
            Node* widget = s.createNode(numbered("W", w), panel);
            widget->add<RectTransform>();
            widget->add<Text>()->setText("Label");
            // Four spinners on each panel make 76, of which 8 sit under the active ones.
            if (w < 4) widget->add<Spinner>();
        }
    }
    // These sit at the root, outside the canvas, so no inactive panel is above them.
    for (int i = 0; i < 120; ++i) s.createNode(numbered("updater", i))->add<Spinner>();
}

void BM_FrameStep(benchmark::State& state) {
    Runtime rt;
    buildScene(rt);
    // The scene is built once, outside the timing, and each step continues from the state the last
    // one left.
    for (auto _ : state) rt.step(1.0 / 60);
}
BENCHMARK(BM_FrameStep);

void BM_FindByPath(benchmark::State& state) {
    Runtime rt;
    buildScene(rt);
    for (auto _ : state) {
        // The last screen and its last widget, so the path leads to the end of both sibling lists,
        // through an inactive panel.
        benchmark::DoNotOptimize(rt.scene().find("Canvas/AllParent/Screen18/W19"));
    }
}
BENCHMARK(BM_FindByPath);

void BM_BoardTapRaycast(benchmark::State& state) {
    Runtime rt;
    buildScene(rt);
    // Looked up once before the loop, so the path search stays out of the ray cast's time.
    Camera* cam = rt.scene().find("Camera")->get<Camera>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            raycastFromScreen(rt.scene(), *cam, {640, 360}, {1280, 720}, 1000, LayerMask::of({8})));
    }
}
BENCHMARK(BM_BoardTapRaycast);

void BM_PreferencesSave40Keys(benchmark::State& state) {
    // The process id in the name keeps benchmark processes running at the same time from writing
    // to one file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("chessroom-bench-" + std::to_string(getpid()) + ".json"))
                           .string();
    Preferences p(path);
    for (int i = 0; i < 40; ++i) p.setInt(numbered("key", i), i);
    // A string beside the 40 integers, so the saved data holds both kinds of value.
    p.setString("sgSavedFEN", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1");
    for (auto _ : state) {
        // Setting the key is timed together with the save.
        p.setInt("key0", static_cast<int>(state.iterations()));
        benchmark::DoNotOptimize(p.save());
    }
    // Runs after the last save, so the temporary file does not outlive the benchmark.
    std::filesystem::remove(path);
}
BENCHMARK(BM_PreferencesSave40Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chessroom::platform
