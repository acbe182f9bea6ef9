// A busy match, headless: the real game scene with every module, five walkers in view, heads in
// flight, blood and coins, all kept going. Reports the cost of one frame (game logic, physics,
// animation and the rest of the frame; nothing is drawn headless) in µs and how many seconds of
// play one second of wall time simulates. Goals: ≤ 300 µs per frame, ≥ 1,000× real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/driver.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/modules.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "play/coin_script.h"
#include "play/game_control.h"
#include "play/head_script.h"
#include "play/object_pooler.h"
#include "play/play_rules.h"
#include "play/zombie0_script.h"
#include "scenes/game_scene.h"
#include "scenes/scenes.h"
#include "state/variables.h"

namespace {

using platform::GameObject;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWalkers = 5;
constexpr int kHeads = 5;
constexpr long kStrikeEvery = 12;  // frames: five strikes a second, each with its blood

class BusyMatch {
public:
    explicit BusyMatch(bool busy = true) {
        platform::setLogQuiet(true);
        dataDir_ = std::filesystem::temp_directory_path() / "quillmoor-match-bench";
        std::filesystem::create_directories(dataDir_);
        platform::Storage::setPersistentDataPath(dataDir_.string());
        // Another build's pictures may be named (a release build made without the content).
        const char* resources = std::getenv("QUILLMOOR_BENCH_RESOURCES");
        platform::Resources::setRoot(resources ? resources : QUILLMOOR_BENCH_RESOURCES);
        platform::Random::seed(11);
        platform::Screen::setSize(1080, 1920);
        platform::InputState::reset();
        engine_.makeCurrent();
        modules_ = platform::installModules(engine_, {true});
        scenes::registerAll(engine_);
        engine_.loadSceneNow(scenes::kGameScene);
        engine_.frame(kFrame);
        platform::EventSystem::queueClick("PopUpButtonRight");  // the terms, on a first launch
        for (int i = 0; i < 60 && !play::overlayAcceptsTaps(); ++i) engine_.frame(kFrame);
        if (!busy) return;  // autoplay starts the run itself
        platform::InputState::pointerDown(0, {540, 960});  // the middle of the field
        engine_.frame(kFrame);
        platform::InputState::pointerUp(0, {540, 960});
        for (int i = 0; i < 20; ++i) engine_.frame(kFrame);
        game().gameState = 10;  // walkers walk past the character instead of ending the match
        for (int i = 0; i < kWalkers; ++i) walkers_.push_back(spawnWalker(-0.45f + 0.12f * static_cast<float>(i)));
    }

    ~BusyMatch() {
        engine_.destroyAll();
        for (auto& m : modules_) engine_.removeModule(m.get());
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // One frame of play, the field topped up first so it stays as busy.
    void frame() {
        keepWalkersInView();
        keepHeadsFlying();
        engine_.frame(kFrame);
        ++frames_;
    }

    // One frame as the driver runs it with --autoplay: the player first, then the frame.
    void autoplayFrame() {
        if (auto& hook = platform::driverHooks().autoplay) hook();
        engine_.frame(kFrame);
    }

private:
    GameControl& game() { return *GameControl::instance; }

    GameObject* spawnWalker(float x) {
        GameObject* o = ObjectPooler::instance->GetPooledObject("Zombie0");
        o->getComponent<Zombie0Script>()->activation(2, false, 0);
        o->getComponent<platform::Rigidbody2D>()->setPosition({x, play::kWalkingLine});
        game().zomb.push_back(o);
        return o;
    }

    void keepWalkersInView() {
        for (auto*& w : walkers_)
            if (!w->activeInHierarchy() || w->transform().position().x > 0.45f) {
                w->setActive(false);
                w = spawnWalker(-0.45f);
            }
    }

    // A strike's worth every few frames: a head, its blood, now and then a coin.
    void keepHeadsFlying() {
        // The pool's copies, not the controller's list, which records every launch and keeps growing.
        if (heads_.empty())
            for (auto* o : ObjectPooler::instance->pooledObjects)
                if (o->compareTag("Head")) heads_.push_back(o->getComponent<HeadScript>());
        int flying = 0;
        for (auto* h : heads_)
            if (h->gameObject().activeInHierarchy() && !h->isPanier()) ++flying;
        if (flying < kHeads && frames_ % kStrikeEvery == 0) {
            const float x = 0.13f + 0.005f * static_cast<float>(frames_ / kStrikeEvery % 5);
            game().departTete(0, 2, x, -0.157f, false, false);
            heads_.clear();  // the pool may have grown
        }
    }

    std::filesystem::path dataDir_;
    platform::Engine engine_;
    std::vector<std::unique_ptr<platform::EngineModule>> modules_;
    std::vector<GameObject*> walkers_;
    std::vector<HeadScript*> heads_;
    long frames_ = 0;
};

void BM_BusyMatchFrame(benchmark::State& state) {
    BusyMatch match;
    for (int i = 0; i < 600; ++i) match.frame();  // the pool and the caches warm up
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        match.frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const double perFrame = seconds / static_cast<double>(frames);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["x_real_time"] = kFrame / perFrame;
}
BENCHMARK(BM_BusyMatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A whole match as --autoplay plays it, the player's decisions included.
void BM_AutoplayMatchFrame(benchmark::State& state) {
    BusyMatch match(false);
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        match.autoplayFrame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const double perFrame = seconds / static_cast<double>(frames);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["x_real_time"] = kFrame / perFrame;
}
BENCHMARK(BM_AutoplayMatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
