// The shop, headless: the real "MenuScene" with every module. Reports the cost of opening the
// scene (layout, wake-up and its first frame: what the player waits for once the transition has
// closed) and of one frame while a finger drags the carousel or the strip glides to its page
// (game logic, physics, animation and interface events; nothing is drawn headless).
// Goals: opening ≤ 100 ms, a frame with the carousel moving ≤ 300 µs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "menu/carousel_script.h"
#include "menu/menu_control.h"
#include "platform/driver.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/modules.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/storage.h"
#include "scenes/scenes.h"
#include "scenes/screen_layout.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Shop {
public:
    Shop() {
        platform::setLogQuiet(true);
        dataDir_ = std::filesystem::temp_directory_path() / "quillmoor-menu-bench";
        std::filesystem::create_directories(dataDir_);
        platform::Storage::setPersistentDataPath(dataDir_.string());
        const char* resources = std::getenv("QUILLMOOR_BENCH_RESOURCES");
        platform::Resources::setRoot(resources ? resources : QUILLMOOR_BENCH_RESOURCES);
        platform::Random::seed(3);
        platform::Screen::setSize(1080, 1920);
        platform::InputState::reset();
        engine_.makeCurrent();
        modules_ = platform::installModules(engine_, {true});
        scenes::registerAll(engine_);
    }

    ~Shop() {
        engine_.destroyAll();
        for (auto& m : modules_) engine_.removeModule(m.get());
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void open() {
        engine_.loadSceneNow(scenes::kMenuScene);
        engine_.frame(kFrame);
    }
    void frame() { engine_.frame(kFrame); }

    platform::Vec2 screenOf(float x, float y) const {
        const auto* camera = platform::Camera::main();
        const auto s = camera->worldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    float cardsY() const { return MenuControl::instance->carouselScript->transform().position().y - 0.1f; }

    platform::Engine engine_;

private:
    std::filesystem::path dataDir_;
    std::vector<std::unique_ptr<platform::EngineModule>> modules_;
};

double seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_MenuSceneOpen(benchmark::State& state) {
    Shop shop;
    shop.open();  // the first opening reads the pictures' sizes; later ones find them cached
    double total = 0;
    long opens = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        shop.open();
        total += seconds(t0);
        ++opens;
    }
    state.counters["ms_per_open"] = total / static_cast<double>(opens) * 1e3;
}
BENCHMARK(BM_MenuSceneOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The very first opening of a run, with nothing cached.
void BM_MenuSceneFirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        platform::Resources::clearCache();
        Shop shop;
        const auto t0 = std::chrono::steady_clock::now();
        shop.open();
        state.counters["ms_first_open"] = seconds(t0) * 1e3;
    }
}
BENCHMARK(BM_MenuSceneFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// A finger going back and forth over the cards, turning a page now and then; the strip glides
// between drags.
void BM_MenuFrameCarouselMoving(benchmark::State& state) {
    Shop shop;
    shop.open();
    for (int i = 0; i < 60; ++i) shop.frame();  // the transition opens
    const float y = shop.cardsY();
    long frame = 0;
    double total = 0;
    for (auto _ : state) {
        const long phase = frame % 40;
        const float x = 0.3f - 0.015f * static_cast<float>(phase % 20);
        if (phase == 0) platform::InputState::pointerDown(0, shop.screenOf(x, y));
        else if (phase < 20) platform::InputState::pointerMove(0, shop.screenOf(x, y));
        else if (phase == 20) platform::InputState::pointerUp(0, shop.screenOf(x, y));
        const auto t0 = std::chrono::steady_clock::now();
        shop.frame();
        total += seconds(t0);
        ++frame;
        if (MenuControl::instance->carouselScript->quellePage >= 10) {
            state.PauseTiming();
            MenuControl::instance->carouselScript->baseRecale = 0;
            MenuControl::instance->carouselScript->quellePage = 0;
            state.ResumeTiming();
        }
    }
    state.counters["us_per_frame"] = total / static_cast<double>(frame) * 1e6;
}
BENCHMARK(BM_MenuFrameCarouselMoving)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
