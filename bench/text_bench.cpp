// The cost of drawing a text into a picture: the first time a size is asked for (the face opened
// and its letters drawn for the first time) and again once the face is open.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/sdl_text_rasterizer.h"

namespace {

// The achievement banner's heading as a 540-wide window draws it.
platform::TextStyle bannerHeading() {
    platform::TextStyle style;
    style.pixelSize = 15;
    style.outlinePixels = 2;
    style.fill = {1, 0.84f, 0.24f, 1};
    return style;
}

void BM_TextNewSize(benchmark::State& state) {
    for (auto _ : state) {
        platform::SdlTextRasterizer text;
        benchmark::DoNotOptimize(text.rasterize("ACHIEVEMENT UNLOCKED", bannerHeading()));
    }
}
BENCHMARK(BM_TextNewSize)->Unit(benchmark::kMillisecond);

void BM_TextOpenSize(benchmark::State& state) {
    platform::SdlTextRasterizer text;
    text.rasterize("ACHIEVEMENT UNLOCKED", bannerHeading());
    for (auto _ : state) benchmark::DoNotOptimize(text.rasterize("ACHIEVEMENT UNLOCKED", bannerHeading()));
}
BENCHMARK(BM_TextOpenSize)->Unit(benchmark::kMillisecond);

// A score as the match shows it, its digits drawn before.
void BM_TextScore(benchmark::State& state) {
    platform::SdlTextRasterizer text;
    platform::TextStyle style;
    style.pixelSize = 75;
    style.outlinePixels = 4;
    text.rasterize("0123456789", style);
    int score = 0;
    for (auto _ : state) benchmark::DoNotOptimize(text.rasterize(std::to_string(++score % 1000), style));
}
BENCHMARK(BM_TextScore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
