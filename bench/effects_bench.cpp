// The worst frame of the play effects, headless: the real game scene with every module, a disco
// salvo of 26 walkers in view, the mirror ball's 300 light spots turning and blinking, 300 confetti
// pieces falling, 90 blood drops alive and heads in flight. Reports the cost of one frame (game
// logic, physics, animation; nothing is drawn headless) in µs, the pool's GetPooledObject at that
// size, and the heap allocations a frame makes once the pool is warm (counted by replacing the
// global operator new in this program). Goals: ≤ 300 µs per frame, no allocation per frame.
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
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "play/barre_disco_script.h"
#include "play/boule_et_facette_script.h"
#include "play/cotillon_script.h"
#include "play/game_control.h"
#include "play/gestion_sang_script.h"
#include "play/head_script.h"
#include "play/object_pooler.h"
#include "play/play_rules.h"
#include "play/zombie0_script.h"
#include "scenes/game_scene.h"
#include "scenes/scenes.h"

// The program's heap allocations are counted by replacing the global operator new.
#include "allocation_counter.h"

using bench_support::gAllocations;

namespace {

using platform::GameObject;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWalkers = 26;  // a disco salvo at the highest partyBeast level: 6 + 20
constexpr int kBloodDrops = 90;
constexpr int kHeads = 5;
constexpr long kStrikeEvery = 12;  // frames

class DiscoFloor {
public:
    DiscoFloor() {
        platform::setLogQuiet(true);
        dataDir_ = std::filesystem::temp_directory_path() / "quillmoor-effects-bench";
        std::filesystem::create_directories(dataDir_);
        platform::Storage::setPersistentDataPath(dataDir_.string());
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
        platform::InputState::pointerDown(0, {540, 960});  // the middle of the field starts the run
        engine_.frame(kFrame);
        platform::InputState::pointerUp(0, {540, 960});
        for (int i = 0; i < 20; ++i) engine_.frame(kFrame);

        // Walkers walk past the character and no stage change comes, however much is scored.
        game().gameState = 10;
        game().tailleSalve = 0;
        for (auto* o : pool().pooledObjects)
            if (o->compareTag("Zombie0") || o->compareTag("Zombie1") || o->compareTag("Zombie2") || o->compareTag("Girl"))
                o->setActive(false);
        game().barreDiscoScript->debutDisco();
        for (int i = 0; i < kWalkers; ++i)
            walkers_.push_back(spawnWalker(-0.6f + 1.05f * static_cast<float>(i) / kWalkers, i));
        addConfetti();
    }

    ~DiscoFloor() {
        engine_.destroyAll();
        for (auto& m : modules_) engine_.removeModule(m.get());
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // One frame; `topUp` first brings the field back to its full count (new walkers, strikes and
    // their blood), as the worst case keeps it.
    void frame(bool topUp = true) {
        if (topUp) {
            keepWalkersInView();
            keepBloodFlowing();
            keepHeadsFlying();
        }
        engine_.frame(kFrame);
        ++frames_;
    }

    ObjectPooler& pool() { return *ObjectPooler::instance; }
    int active(const char* tag) {
        int n = 0;
        for (auto* o : pool().pooledObjects)
            if (o->compareTag(tag) && o->activeInHierarchy()) ++n;
        return n;
    }
    long frames() const { return frames_; }

private:
    GameControl& game() { return *GameControl::instance; }

    GameObject* spawnWalker(float x, int order) {
        GameObject* o = pool().GetPooledObject("Zombie0");
        o->getComponent<Zombie0Script>()->activation(2, true, order);
        o->getComponent<platform::Rigidbody2D>()->setPosition({x, play::kWalkingLine});
        return o;
    }

    void keepWalkersInView() {
        for (std::size_t i = 0; i < walkers_.size(); ++i) {
            GameObject*& w = walkers_[i];
            if (!w->activeInHierarchy() || w->transform().position().x > 0.45f) {
                w->setActive(false);
                w = spawnWalker(-0.6f, static_cast<int>(i));
            }
        }
    }

    // The new-best shower, on a canvas of its own over the dance floor.
    void addConfetti() {
        auto& canvas = engine_.createObject("BenchConfetti");
        canvas.addComponent<platform::Canvas>();
        auto& shower = canvas.addComponent<CotillonScript>();
        shower.parent = &canvas;
        for (int i = 0; i < 40; ++i) engine_.frame(kFrame);  // 30 physics steps make the 300 pieces
    }

    void keepBloodFlowing() {
        if (frames_ % 6 != 0) return;
        if (active("Sang") < kBloodDrops) game().gestionSangScript->bam(0.14f, -0.157f, false);
    }

    void keepHeadsFlying() {
        if (frames_ % kStrikeEvery != 0) return;
        int flying = 0;
        for (auto* o : pool().pooledObjects)
            if (o->compareTag("Head") && o->activeInHierarchy()) ++flying;
        // A disco head that is not the salvo's last: 10 points, five drops, no end of the disco.
        if (flying < kHeads) game().departTete(0, 2, 0.14f, -0.157f, true, false);
    }

    std::filesystem::path dataDir_;
    platform::Engine engine_;
    std::vector<std::unique_ptr<platform::EngineModule>> modules_;
    std::vector<GameObject*> walkers_;
    long frames_ = 0;
};

DiscoFloor& floorOnce() {
    static DiscoFloor floor;
    static bool warm = false;
    if (!warm) {
        for (int i = 0; i < 600; ++i) floor.frame();  // the pool and the caches warm up
        warm = true;
    }
    return floor;
}

void BM_DiscoWorstFrame(benchmark::State& state) {
    DiscoFloor& floor = floorOnce();
    double seconds = 0;
    long frames = 0;
    const long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        floor.frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const long allocations = gAllocations.load() - allocationsBefore;
    state.counters["us_per_frame"] = seconds / static_cast<double>(frames) * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["walkers"] = floor.active("Zombie0");
    state.counters["spots"] = floor.active("Facette");
    state.counters["confetti"] = floor.active("Cotillon");
    state.counters["blood"] = floor.active("Sang");
    state.counters["pooled"] = static_cast<double>(floor.pool().pooledObjects.size());
}
BENCHMARK(BM_DiscoWorstFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same floor for two seconds with nothing new entering it: what every frame allocates even
// when no object is activated, no event is traced and no contact begins.
void BM_DiscoFrameNothingNew(benchmark::State& state) {
    DiscoFloor& floor = floorOnce();
    long frames = 0;
    const long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        floor.frame(false);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(frames);
    for (int i = 0; i < 600; ++i) floor.frame();  // full again for the next case
}
BENCHMARK(BM_DiscoFrameNothingNew)->Unit(benchmark::kMicrosecond)->Iterations(120);

// A blood drop asked for while the floor is that full: the scan passes every copy made before the
// first free drop.
void BM_GetPooledObjectSang(benchmark::State& state) {
    DiscoFloor& floor = floorOnce();
    const long allocationsBefore = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(floor.pool().GetPooledObject("Sang"));
    state.counters["allocs_per_call"] =
        static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["pooled"] = static_cast<double>(floor.pool().pooledObjects.size());
}
BENCHMARK(BM_GetPooledObjectSang)->Unit(benchmark::kNanosecond);

// The longest scan: a tag no copy carries passes every copy and every item, and finds nothing.
void BM_GetPooledObjectMiss(benchmark::State& state) {
    DiscoFloor& floor = floorOnce();
    for (auto _ : state) benchmark::DoNotOptimize(floor.pool().GetPooledObject("Dot"));
    state.counters["pooled"] = static_cast<double>(floor.pool().pooledObjects.size());
}
BENCHMARK(BM_GetPooledObjectMiss)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
