// For soak runs (--memory-every N): every N frames one log line with the process's resident
// memory, the number of live objects and the pictures held by the resource cache, so a long run
// shows whether anything grows.
#pragma once

#include <cstddef>

#include "platform/engine.h"

namespace app {

struct MemorySample {
    long frame = 0;
    long residentKb = 0;
    std::size_t objects = 0;
    std::size_t pictures = 0;
};

class MemorySampler {
public:
    MemorySampler(platform::Engine& engine, long everyFrames) : engine_(engine), every_(everyFrames) {}
    // Called after each frame with the number of frames run so far.
    void afterFrame(long frames);

    static long residentKb();
    static std::size_t liveObjects(const platform::Engine& engine);

private:
    platform::Engine& engine_;
    long every_;
};

}  // namespace app
