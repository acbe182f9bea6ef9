// The engine's per-frame overhead: behaviour calls and pooled-object toggling.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine.h"

namespace {

// Times bare engine cost with behaviours that do no work: first whole frames over 1,000 of them,
// then switching 600 parent objects off and on. Each benchmark builds its own engine and runs one
// frame before timing starts.
class Empty : public platform::Behaviour {
public:
    void fixedUpdate() override { benchmark::DoNotOptimize(this); }
    void update() override { benchmark::DoNotOptimize(this); }
};

// One frame with one fixed step: 1,000 fixedUpdate + 1,000 update calls (+ empty lateUpdate).
void BM_FrameWith1000Behaviours(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < 1000; ++i) engine.createObject("b").addComponent<Empty>();
    // The 3,000 below relies on this step equalling the frame time; at 1/120 a frame would need
    // two fixed passes, making 4,000 calls.
    platform::Time::setFixedDeltaTime(1.0f / 60.0f);
    engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(1.0 / 60.0);
    // Three passes (fixed, update, late) over 1,000 behaviours per frame.
    state.counters["ns_per_behaviour_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 3000, benchmark::Counter::kIsRate |
                                                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith1000Behaviours);

void BM_Toggle600PooledObjects(benchmark::State& state) {
    platform::Engine engine;
    std::vector<platform::GameObject*> pool;
    for (int i = 0; i < 600; ++i) {
        auto& o = engine.createObject("pooled");
        o.addComponent<Empty>();
        engine.createObject("child", &o).addComponent<Empty>();
        pool.push_back(&o);
    }
    engine.frame(1.0 / 60.0);
    for (auto _ : state) {
        // All go off before any comes on, so every call changes a state and each iteration ends as
        // it began, with all active.
        for (auto* o : pool) o->setActive(false);
        for (auto* o : pool) o->setActive(true);
    }
    // 600 calls off plus 600 on; the children, toggled only through their parents, are not
    // counted.
    state.SetItemsProcessed(state.iterations() * 1200);
}
BENCHMARK(BM_Toggle600PooledObjects);

}  // namespace

BENCHMARK_MAIN();
