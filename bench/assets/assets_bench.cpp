// Start-up cost of the generated assets: what the first frame needs, then the rest by
// kind, and the single most expensive items.
#include <benchmark/benchmark.h>

#include "assets/asset_catalog.h"

namespace chessroom::assets {
namespace {

void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the timed loop, so nothing a catalogue holds from one pass can shorten the
        // next. Its construction and destruction count towards the time.
        AssetCatalog cat;
        cat.preloadFirstFrame();
        benchmark::DoNotOptimize(&cat);
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

void BM_AllMeshes(benchmark::State& state) {
    for (auto _ : state) {
        AssetCatalog cat;
        // One iteration covers the whole list, including fetching the names, so the figure is a
        // total and not a cost per mesh.
        for (const std::string& name : cat.meshNames())
            benchmark::DoNotOptimize(cat.mesh(name).vertices.data());
    }
}
BENCHMARK(BM_AllMeshes)->Unit(benchmark::kMillisecond);

void BM_AllImages(benchmark::State& state) {
    for (auto _ : state) {
        AssetCatalog cat;
        // As with the meshes, the time is the sum over every image name.
        for (const std::string& name : cat.imageNames())
            benchmark::DoNotOptimize(cat.image(name).pixels.data());
    }
}
BENCHMARK(BM_AllImages)->Unit(benchmark::kMillisecond);

// Times a single asset from a new catalogue; kind selects the accessor and name is the key passed
// to it.
void BM_OneAsset(benchmark::State& state, const char* kind, const char* name) {
    for (auto _ : state) {
        AssetCatalog cat;
        // Only the first letter of kind is read: 'c' means clip, 'i' image, and anything else
        // falls through to mesh.
        if (kind[0] == 'c') {
            benchmark::DoNotOptimize(cat.clip(name).samples.data());
        } else if (kind[0] == 'i') {
            benchmark::DoNotOptimize(cat.image(name).pixels.data());
        } else {
            benchmark::DoNotOptimize(cat.mesh(name).vertices.data());
        }
    }
}
// The second macro argument is just the label in the report, here BM_OneAsset/music; the strings
// after it are passed to the function.
BENCHMARK_CAPTURE(BM_OneAsset, music, "clip", "Musics/chess001")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneAsset, effects_win, "clip", "Sounds/gameWin")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneAsset, checkers_marble, "image", "CheckersTextures/checkers3")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneAsset, avatar, "image", "Avatars/0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneAsset, sprite, "image", "Pieces2D/set1/wN")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneAsset, king_mesh, "mesh", "PiecePrefabs1/wK")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneAsset, knight_mesh, "mesh", "PiecePrefabs1/wN")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chessroom::assets
