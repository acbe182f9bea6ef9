/*
 * Logs how much memory a long run holds. On frames that are a multiple of the interval, afterFrame
 * gathers the resident memory from /proc, a walk over the engine's object trees and the resource
 * cache's count into one line. Nothing is kept between samples, so growth shows by comparing lines
 * of the log.
 */
#include "app/memory_sampler.h"

#include <unistd.h>

#include <fstream>

#include "platform/log.h"
#include "platform/resources.h"

namespace app {
namespace {

std::size_t countTree(const platform::GameObject& object) {
    std::size_t n = 1;
    for (const auto* child : object.children()) n += countTree(*child);
    return n;
}

}  // namespace

long MemorySampler::residentKb() {
    // statm: total and resident size in pages.
    std::ifstream statm("/proc/self/statm");
    long total = 0, resident = 0;
    if (!(statm >> total >> resident)) return 0;
    // With 4096-byte pages, 2500 resident pages give 2500 * 4 = 10000.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

std::size_t MemorySampler::liveObjects(const platform::Engine& engine) {
    std::size_t n = 0;
    for (const auto* root : engine.roots()) n += countTree(*root);
    return n;
}

void MemorySampler::afterFrame(long frames) {
    // An interval of 0 turns sampling off; testing it first keeps the modulo from dividing by
    // zero.
    if (every_ <= 0 || frames % every_ != 0) return;
    platform::log("memory frame " + std::to_string(frames) + " resident_kb " + std::to_string(residentKb()) +
                  " objects " + std::to_string(liveObjects(engine_)) + " pictures " +
                  std::to_string(platform::Resources::cachedCount()));
}

}  // namespace app
