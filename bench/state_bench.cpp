// One save and one load of a full game state, fsync included. The data folder is made under the
// current directory (a real disk, unlike a RAM-backed /tmp), or under $QUILLMOOR_BENCH_DATA.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "scenes/variables_object.h"
#include "state/data_saver.h"
#include "state/game_infos.h"
#include "state/variables.h"

namespace {

class BenchData {
public:
    BenchData() {
        const char* base = std::getenv("QUILLMOOR_BENCH_DATA");
        std::string pattern = (std::filesystem::path(base ? base : ".") / "quillmoor-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the bench data folder");
        path_ = pattern;
        platform::Storage::setPersistentDataPath(path_);
    }
    ~BenchData() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

// A player far into the game: every list full, counters large, videos under way.
Variables& fullState(platform::Engine& engine) {
    scenes::addVariablesObject(engine);
    engine.frame(1.0 / 60.0);
    Variables& v = *Variables::instance;
    v.coins = 123456;
    v.bestScore = 98765;
    v.giftTime = 1700000000;
    v.totalZombiesKilled = 1234567;
    for (std::size_t i = 0; i < v.characterPrices.size(); ++i) v.videoStartedAvatar[i] = i % 2 == 0;
    for (std::size_t i = 0; i < v.weaponPrices.size(); ++i) v.videoStartedWeapon[i] = i % 3 == 0;
    v.achievements.fill(true);
    return v;
}

void BM_SaveGame(benchmark::State& state) {
    platform::setLogQuiet(true);
    BenchData data;
    platform::Engine engine;
    Variables& v = fullState(engine);
    v.saveGame();
    for (auto _ : state) {
        ++v.coins;
        v.saveGame();
    }
    engine.destroyAll();
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
    platform::setLogQuiet(true);
    BenchData data;
    platform::Engine engine;
    Variables& v = fullState(engine);
    v.saveGame();
    for (auto _ : state) v.loadGame();
    engine.destroyAll();
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
