// Per-frame timings of a run, written as CSV when it ends (--frame-stats FILE):
//   frame,cpu_ms,wall_ms,present_ms,present_cpu_ms
// cpu_ms is the main thread's own CPU time for the frame's work (events, the frame, presenting),
// wall_ms the time from this frame's start to the next one's (pacing included), present_ms the
// wall time spent handing the picture to the window, present_cpu_ms the main thread's CPU in that
// time (the rasterising itself when the GL driver draws on the calling thread, LP_NUM_THREADS=0).
#pragma once

#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    explicit FrameStats(long expectedFrames);

    void frameStarts();
    void presentStarts();
    void presentEnds();
    void frameEnds();  // after the frame's work, before any wait for the next one
    void finish();     // the run is over: the last frame counts too
    bool write(const std::string& path) const;

private:
    struct Sample {
        double cpuMs = 0;
        double wallMs = 0;
        double presentMs = 0;
        double presentCpuMs = 0;  // the main thread's own CPU inside present (rasterising, with one raster thread)
    };
    static double threadCpuSeconds();
    static double wallSeconds();
    void logFirstFrame();

    std::vector<Sample> samples_;
    double cpuStart_ = 0;
    double wallStart_ = -1;
    double presentStart_ = 0;
    double presentCpuStart_ = 0;
    Sample current_;
    bool firstLogged_ = false;
};

}  // namespace app
