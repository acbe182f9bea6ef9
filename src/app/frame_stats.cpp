/*
 * Measures each frame's CPU, wall and present time in memory and writes the rows as CSV at the
 * end. A frame runs from one frameStarts() to the next, with the present pair and frameEnds() in
 * between filling current_. finish() stores the last frame, so it must come before write().
 */
#include "app/frame_stats.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace app {

FrameStats::FrameStats(long expectedFrames) {
    // Room up front, so measuring adds no allocation to the frames measured.
    samples_.reserve(static_cast<std::size_t>(expectedFrames > 0 ? expectedFrames : 108000));
}

// Counts the calling thread only, so both ends of a measurement must be taken on the same thread.
double FrameStats::threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double FrameStats::wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Closes the previous frame and opens the next: starts at 2.000 s and 2.016 s give the first a
// wallMs of 16. The first call stores nothing, as wallStart_ is still -1.
void FrameStats::frameStarts() {
    const double now = wallSeconds();
    if (wallStart_ >= 0) {
        current_.wallMs = (now - wallStart_) * 1e3;
        samples_.push_back(current_);
    }
    current_ = Sample{};
    wallStart_ = now;
    cpuStart_ = threadCpuSeconds();
}

void FrameStats::finish() {
    if (wallStart_ < 0) return;
    current_.wallMs = (wallSeconds() - wallStart_) * 1e3;
    samples_.push_back(current_);
    // Back to -1, so a second finish() adds no extra row.
    wallStart_ = -1;
}

void FrameStats::presentStarts() {
    presentStart_ = wallSeconds();
    presentCpuStart_ = threadCpuSeconds();
}

void FrameStats::presentEnds() {
    current_.presentMs += (wallSeconds() - presentStart_) * 1e3;
    current_.presentCpuMs += (threadCpuSeconds() - presentCpuStart_) * 1e3;
    // samples_ stays empty until the second frame starts, so only a present in the first frame
    // gets here.
    if (samples_.empty() && !firstLogged_) logFirstFrame();
}

// How long the player waited for a picture: from the launcher's stamp (QUILLMOOR_LAUNCH_NS, as
// `date +%s%N` gives it) to the end of the first present. Without a stamp nothing is logged.
void FrameStats::logFirstFrame() {
    firstLogged_ = true;
    const char* stamp = std::getenv("QUILLMOOR_LAUNCH_NS");
    if (!stamp) return;
    timespec now{};
    // The stamp counts from the epoch, so it needs the realtime clock; the monotonic one has
    // another origin.
    clock_gettime(CLOCK_REALTIME, &now);
    const double nowNs = static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
    const double ms = (nowNs - std::strtod(stamp, nullptr)) / 1e6;
    platform::log("first frame drawn " + std::to_string(static_cast<long>(ms + 0.5)) + " ms after launch");
}

void FrameStats::frameEnds() { current_.cpuMs = (threadCpuSeconds() - cpuStart_) * 1e3; }

bool FrameStats::write(const std::string& path) const {
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
        platform::logError("cannot write the frame statistics " + path);
        return false;
    }
    std::fprintf(out, "frame,cpu_ms,wall_ms,present_ms,present_cpu_ms\n");
    for (std::size_t i = 0; i < samples_.size(); ++i)
        std::fprintf(out, "%zu,%.4f,%.4f,%.4f,%.4f\n", i, samples_[i].cpuMs, samples_[i].wallMs, samples_[i].presentMs,
                     samples_[i].presentCpuMs);
    // Buffered rows may reach the disk only at fclose(), so its result decides success.
    const bool ok = std::fclose(out) == 0;
    if (!ok) platform::logError("cannot write the frame statistics " + path);
    return ok;
}

}  // namespace app
