// The recorder's cost per frame: a frame's length, a touch and the end-of-frame hash check, with
// a block written and flushed to a file each second of frames, as a window run records.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include <unistd.h>

#include "platform/recorder.h"
#include "platform/trace.h"

namespace {

std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

platform::RecordingHeader header() {
    platform::RecordingHeader h;
    h.gameVersion = "bench";
    h.contentHash = "0";
    return h;
}

void BM_RecordFrame(benchmark::State& state) {
    char path[] = "/tmp/quillmoor-replay-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    auto recorder = platform::Recorder::start(path, header());
    double seconds = 0.0166;
    // Warm up: the buffer and the file's own buffer reach their size.
    for (int i = 0; i < 240; ++i) {
        recorder->frame(seconds);
        recorder->endFrame();
    }
    const std::size_t before = allocations;
    long frames = 0;
    for (auto _ : state) {
        recorder->pointer(platform::PointerEventKind::Move, 0, {540.25f, 960.5f});
        benchmark::DoNotOptimize(recorder->frame(seconds));
        recorder->endFrame();
        seconds = seconds == 0.0166 ? 0.0171 : 0.0166;
        ++frames;
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(frames ? frames : 1));
    recorder->close();
    std::remove(path);
}
BENCHMARK(BM_RecordFrame);

}  // namespace

BENCHMARK_MAIN();
