// The frame's costs: each-frame hook dispatch against a plain loop of virtual calls over the
// same objects, and resuming routines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace {

constexpr int kCount = 10000;

class Ticker : public qv::Component {
public:
    int ticks = 0;
    void onUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

// The baseline: the same component objects, called through the same virtual function, from a
// plain vector, with no engine bookkeeping at all.
void BM_PlainVirtualLoop(benchmark::State& state) {
    qv::World w;
    std::vector<qv::Component*> comps;
    for (int i = 0; i < kCount; ++i) comps.push_back(w.createObject("o")->AddComponent<Ticker>());
    for (auto _ : state) {
        for (qv::Component* c : comps) c->onUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

// A whole frame with only frame hooks to run: the dispatch the engine adds on top.
void BM_FrameDispatch(benchmark::State& state) {
    qv::World w;
    for (int i = 0; i < kCount; ++i) w.createObject("o")->AddComponent<Ticker>();
    w.frame(1 / 60.f);  // first-frame hooks out of the way
    for (auto _ : state) {
        w.frame(1 / 60.f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameDispatch);

class Waiter : public qv::Component {};

qv::Routine forever() {
    for (;;) co_await qv::NextFrame{};
}

void BM_RoutineResume(benchmark::State& state) {
    qv::World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) w.createObject("r")->AddComponent<Waiter>()->StartCoroutine(forever());
    for (auto _ : state) w.frame(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(100)->Arg(1000);

}  // namespace
