// Once a match is warm (its pool grown, its sounds and pictures loaded), a frame asks the heap for
// nothing: the game is played for a while with the autoplayer, then a thousand more frames are
// counted with the trace off. The program's own operator new counts what the main thread asks for.
#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "platform/driver.h"
#include "platform/trace.h"
#include "flow/canvas_level_up_script.h"
#include "play/game_control.h"
#include "play/object_pooler.h"
#include "scenes/scenes.h"
#include "support/game_fixture.h"

namespace {

// ---------------------------------------------------------------- allocation counter

constexpr int kKeptStacks = 4096;
constexpr int kStackDepth = 24;

struct Stack {
    std::array<void*, kStackDepth> frames{};
    int depth = 0;
};

// Thread-locals of plain types only: operator new itself must not allocate.
thread_local bool tCounting = false;
thread_local bool tInside = false;
thread_local long tCount = 0;
thread_local std::array<Stack, kKeptStacks> tStacks;

void noteAllocation() {
    if (!tCounting || tInside) return;
    tInside = true;
    if (tCount < kKeptStacks) {
        Stack& s = tStacks[static_cast<std::size_t>(tCount)];
        s.depth = backtrace(s.frames.data(), kStackDepth);
    }
    ++tCount;
    tInside = false;
}

// Counts the main thread's allocations while it lives; the first few keep their call stacks.
class AllocationCount {
public:
    AllocationCount() {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder, which allocates once
        tCount = 0;
        tCounting = true;
    }
    ~AllocationCount() { tCounting = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    long stop() {
        tCounting = false;
        return tCount;
    }

    // Where the kept allocations came from, most frequent first: the first function outside the
    // standard library and the two that called it.
    static std::string sites() {
        std::map<std::string, int> counts;
        for (long i = 0; i < std::min<long>(tCount, kKeptStacks); ++i) {
            const Stack& s = tStacks[static_cast<std::size_t>(i)];
            char** names = backtrace_symbols(s.frames.data(), s.depth);
            std::string site;
            int shown = 0;
            for (int f = 1; names && f < s.depth && shown < 3; ++f) {
                const std::string name = functionName(names[f]);
                if (shown == 0 && isLibrary(name)) continue;
                site += (shown++ ? "  <-  " : "") + name;
            }
            std::free(names);
            ++counts[site];
        }
        std::vector<std::pair<int, std::string>> sorted;
        for (auto& [site, n] : counts) sorted.emplace_back(n, site);
        std::sort(sorted.rbegin(), sorted.rend());
        std::string out = "allocations by site (first " + std::to_string(kKeptStacks) + "):\n";
        for (auto& [n, site] : sorted) out += "  " + std::to_string(n) + "x " + site + "\n";
        return out;
    }

private:
    // "binary(mangled+0x12) [0x...]" -> the demangled function name.
    static std::string functionName(const char* symbol) {
        std::string text = symbol;
        const auto open = text.find('('), plus = text.find('+', open);
        if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
        const std::string mangled = text.substr(open + 1, plus - open - 1);
        int status = 0;
        char* plain = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
        std::string name = status == 0 && plain ? plain : mangled;
        std::free(plain);
        return name.substr(0, 160);
    }
    static bool isLibrary(const std::string& name) {
        if (name.find("noteAllocation") != std::string::npos) return true;
        for (const char* prefix : {"std::", "void std::", "__gnu_cxx::", "operator new", "nlohmann::"})
            if (name.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

// ---------------------------------------------------------------- the match

constexpr std::uint64_t kSeed = 7;
// A stage change reloads the scene and builds its pool afresh; seed 7 reaches the last stage at
// frame 7,285 and goes through a disco in it (8,337 to 8,697), so by 8,400 its pool has grown
// for one. As the run gets harder the pool still grows now and then (more blood at once, more
// walkers): a stretch in which it grows is not a warm one, and the next is tried.
constexpr int kWarmFrames = 8400;
constexpr int kCountedFrames = 1000;
constexpr int kStretchesTried = 12;

class WarmMatchAllocationTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Trace::setRecording(false);
        platform::Random::seed(kSeed);
        loadScene(scenes::firstSceneName());
    }

    // As the driver plays with --autoplay: the player's move, then the frame.
    void autoplay(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (auto& hook = platform::driverHooks().autoplay) hook();
            engine.frame(kFrame);
        }
    }
};

TEST_F(WarmMatchAllocationTest, AThousandFramesOfAWarmMatchAllocateNothing) {
    autoplay(kWarmFrames);
    for (int stretch = 0; stretch < kStretchesTried; ++stretch) {
        ASSERT_NE(GameControl::instance, nullptr);
        ASSERT_NE(ObjectPooler::instance, nullptr);
        ASSERT_NE(CanvasLevelUpScript::instance, nullptr);
        ASSERT_EQ(GameControl::instance->gameState, 1) << "the run should be in play when counting starts";
        const int stage = CanvasLevelUpScript::instance->Level;
        const std::size_t pooled = ObjectPooler::instance->pooledObjects.size();

        AllocationCount count;
        autoplay(kCountedFrames);
        const long allocations = count.stop();

        ASSERT_EQ(CanvasLevelUpScript::instance->Level, stage) << "no stage change while counting";
        ASSERT_EQ(GameControl::instance->gameState, 1) << "the run was still in play";
        if (ObjectPooler::instance->pooledObjects.size() != pooled) continue;  // not warm yet
        EXPECT_EQ(allocations, 0) << "frames " << kWarmFrames + stretch * kCountedFrames << " to "
                                  << kWarmFrames + (stretch + 1) * kCountedFrames << "\n"
                                  << AllocationCount::sites();
        return;
    }
    FAIL() << "the pool grew in every stretch of " << kCountedFrames << " frames";
}

}  // namespace

// Out of line, so the compiler cannot pair these with a bare free() and leave the count out.
// These replace the global operators, so their malloc and free do pair up; an optimised GCC sees
// only the free() once a delete is inlined where a new was called, and warns of a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    noteAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    noteAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
