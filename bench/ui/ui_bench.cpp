// One frame of the menu transition as the screen widgets see it: the update of every
// animator of a screen, with the allocations it makes counted (the transition must make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/ui_animator.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the replaced operator new with free() and warns; the pair is this file's own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace chessroom;

class Values : public platform::ComponentOf<Values> {
  public:
    static constexpr const char* kTypeName = "mainScript";
    float btnAnimValue = 0.4f;
    bool bAnimateGui = true;
    float gameNamePos = 0.2f;
    void describe(platform::NameRegistry& r) override {
        r.field("btnAnimValue", &btnAnimValue);
        r.field("bAnimateGui", &bAnimateGui);
        r.field("gameNamePos", &gameNamePos);
    }
};

// A screen of `count` sliding, fading, shrinking widgets.
void BM_TransitionFrame(benchmark::State& state) {
    platform::Runtime rt;
    platform::Scene& scene = rt.scene();
    auto* values = scene.createNode("mainScriptObj")->add<Values>();
    std::vector<ui::uiAnimator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        platform::Node* n = scene.createNode("Widget");
        n->add<platform::RectTransform>()->anchoredPosition = {24, -24};
        n->add<platform::GroupAlpha>();
        auto* a = n->add<ui::uiAnimator>();
        a->controller = platform::Handle<platform::Component>(values->shared_from_this());
        a->animX = a->animY = a->animAlpha = a->animScaleX = true;
        a->isGameName = i == 0;
        animators.push_back(a);
    }
    rt.step(1.0 / 60.0);  // starts them and builds the registry
    const long before = gAllocations.load();
    for (auto _ : state) {
        values->btnAnimValue = values->btnAnimValue > 0.9f ? 0.0f : values->btnAnimValue + 0.01f;
        for (ui::uiAnimator* a : animators) a->update();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TransitionFrame)->Arg(20)->Arg(60);

}  // namespace
