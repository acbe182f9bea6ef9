// Runs the game's frames with the script's commands fed in on their frames, the autoplayer's moves
// and captures on theirs. Headless, frames advance by exactly 1/60 s of real time and nothing waits
// on the clock. In a window (the same options: --script, --autoplay, --frames, --trace) frames
// follow the real clock and are presented, until --frames or the window is closed.
// --frame-stats FILE writes every frame's timings either way.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "app/frame_stats.h"
#include "app/memory_sampler.h"
#include "app/options.h"
#include "app/script.h"
#include "platform/engine.h"
#include "platform/host.h"
#include "platform/recorder.h"

namespace app {

class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessDriver(platform::Engine& engine, platform::Host& host, Script script, const Options& options);
    // Runs until --frames, a quit command, a closed window, or (headless) the end of the script when
    // neither --frames nor --autoplay is given. Returns the number of frames run.
    long run();
    // The same one frame at a time, for a loop that is not ours (the browser's frame callback):
    // false once the run has ended. finish() writes what the run kept (--frame-stats).
    bool step();
    void finish();
    long frame() const { return frame_; }
    // The run's recorder, told where each frame begins and ends; nullptr for none.
    void setRecorder(platform::Recorder* recorder) { recorder_ = recorder; }

private:
    void apply(const ScriptCommand& command);
    platform::Vec2 toScreen(float x, float y) const;
    void reportUnavailable(const std::string& command);
    void warn(const std::string& text);
    bool end();

    platform::Engine& engine_;
    platform::Host& host_;
    platform::Recorder* recorder_ = nullptr;
    Script script_;
    const Options& options_;
    std::size_t next_ = 0;
    bool quit_ = false;
    long frame_ = 0;
    struct PendingUp {
        long frame;
        platform::Vec2 screen;
    };
    std::vector<PendingUp> pendingUps_;
    std::set<std::string> reported_;
    MemorySampler memory_;
    bool started_ = false;
    bool ended_ = false;
    bool windowed_ = false;
    bool untilScriptEnds_ = false;
    long lastScripted_ = 0;
    std::optional<FrameStats> stats_;
};

}  // namespace app
