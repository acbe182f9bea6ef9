// The stage scenery's game logic, headless: the seven stage trees as the game scene lays them out,
// the current stage's elements animating while disco and slow motion switch on and off (every tint
// and fade moving), nothing else in the scene. Reports one frame's cost in µs per stage and the heap
// allocations a frame makes (counted by replacing the global operator new in this program), beside
// the same engine with no stage shown; and the first frame of the game scene after a stage change,
// with the stage's pictures loaded during the transition or not. Goals: ≤ 50 µs per frame for the
// busiest stage, no allocation per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/storage.h"
#include "platform/time.h"
#include "scenery/decors_script.h"
#include "scenery/scenery_elements.h"
#include "scenes/game_scene.h"
#include "scenes/scenery_layout.h"
#include "scenes/scenes.h"
#include "scenes/variables_object.h"
#include "state/variables.h"

// The program's heap allocations are counted by replacing the global operator new.
#include "allocation_counter.h"

using bench_support::gAllocations;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void setUpProcess(const char* name) {
    static bool done = false;
    if (done) return;
    done = true;
    platform::setLogQuiet(true);
    const auto data = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(data);
    platform::Storage::setPersistentDataPath(data.string());
    const char* resources = std::getenv("QUILLMOOR_BENCH_RESOURCES");
    platform::Resources::setRoot(resources ? resources : QUILLMOOR_BENCH_RESOURCES);
    platform::Screen::setSize(1080, 1920);
    platform::InputState::reset();
}

// One stage's scenery alone in an engine: the state object and the seven trees.
class SceneryOnly {
public:
    explicit SceneryOnly(int stage) {
        setUpProcess("quillmoor-scenery-bench");
        engine_.makeCurrent();
        scenes::addVariablesObject(engine_);
        engine_.frame(kFrame);
        Variables::instance->quelleDeco = stage;
        auto& plateau = engine_.createObject(scenes::kStageRoot);
        decors_ = &scenes::addScenery(engine_, plateau);
        for (int i = 0; i < 120; ++i) frame();
    }
    ~SceneryOnly() { engine_.destroyAll(); }

    // One frame; the modes switch in turn so the tints and fades never rest.
    void frame() {
        switch (frames_ % 240) {
            case 0: decors_->activationDisco(); break;
            case 60: decors_->activationRalenti(); break;
            case 120: decors_->desactivationDisco(); break;
            case 180: decors_->descativationRalenti(); break;
            default: break;
        }
        engine_.frame(kFrame);
        ++frames_;
    }

private:
    platform::Engine engine_;
    DecorsScript* decors_ = nullptr;
    long frames_ = 0;
};

void BM_SceneryFrame(benchmark::State& state) {
    SceneryOnly scenery(static_cast<int>(state.range(0)));
    double seconds = 0;
    long frames = 0;
    const long before = gAllocations.load();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scenery.frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    state.counters["us_per_frame"] = seconds / static_cast<double>(frames) * 1e6;
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
// 0–6 the stages; 7 shows no scenery: the engine's own cost for the same objects.
BENCHMARK(BM_SceneryFrame)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The whole game scene, as the stage change reloads it: the first frame after the load, with the
// next stage's pictures already in the cache (loaded during the transition) or not.
class GameSceneLoads {
public:
    GameSceneLoads() {
        setUpProcess("quillmoor-scenery-bench");
        engine_.makeCurrent();
        modules_ = platform::installModules(engine_, {true});
        scenes::registerAll(engine_);
        engine_.loadSceneNow(scenes::kGameScene);
        for (int i = 0; i < 30; ++i) engine_.frame(kFrame);
    }
    ~GameSceneLoads() {
        engine_.destroyAll();
        for (auto& m : modules_) engine_.removeModule(m.get());
    }
    struct Times {
        double preload = 0, load = 0, first = 0;
    };
    // Seconds of the preload, of loading the game scene on `stage` and of the frame that follows.
    Times change(int stage, bool preloaded) {
        using Clock = std::chrono::steady_clock;
        auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
        Times t;
        Variables::instance->quelleDeco = stage;
        auto t0 = Clock::now();
        if (preloaded) decor::prechargeDecor(stage);
        t.preload = since(t0);
        t0 = Clock::now();
        engine_.loadSceneNow(scenes::kGameScene);
        t.load = since(t0);
        t0 = Clock::now();
        engine_.frame(kFrame);
        t.first = since(t0);
        for (int i = 0; i < 5; ++i) engine_.frame(kFrame);
        return t;
    }
    double steadyFrame() {
        const auto t0 = std::chrono::steady_clock::now();
        engine_.frame(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    platform::Engine engine_;
    std::vector<std::unique_ptr<platform::EngineModule>> modules_;
};

void BM_FirstFrameAfterStageChange(benchmark::State& state) {
    const bool preloaded = state.range(0) != 0;
    GameSceneLoads game;
    GameSceneLoads::Times sum;
    double steady = 0;
    int loads = 0;
    for (auto _ : state) {
        // Stages not yet shown in this process, as on a first run through them.
        platform::Resources::clearCache();
        for (int stage : {2, 1, 0, 4, 5, 6}) {
            const auto t = game.change(stage, preloaded);
            sum.preload += t.preload;
            sum.load += t.load;
            sum.first += t.first;
            steady += game.steadyFrame();
            ++loads;
        }
    }
    state.counters["preload_us"] = sum.preload / loads * 1e6;
    state.counters["load_us"] = sum.load / loads * 1e6;
    state.counters["first_frame_us"] = sum.first / loads * 1e6;
    state.counters["steady_frame_us"] = steady / loads * 1e6;
}
BENCHMARK(BM_FirstFrameAfterStageChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
