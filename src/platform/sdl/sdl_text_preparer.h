// Texts drawn into pictures off the main thread: the renderer hands over a text it sees before it
// shows (a banner that slides in from beyond the screen's edge), a worker with faces of its own
// draws it, and the renderer takes the picture when the text comes into view instead of drawing it
// in that frame. In a build without threads the text is drawn when handed over.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/threads.h"

namespace platform {

class SdlTextPreparer {
public:
    struct Job;

    SdlTextPreparer();
    // Waits for the text being drawn; those still waiting their turn are dropped.
    ~SdlTextPreparer();
    SdlTextPreparer(const SdlTextPreparer&) = delete;
    SdlTextPreparer& operator=(const SdlTextPreparer&) = delete;

    // Queues `text` to be drawn in `style`.
    std::shared_ptr<Job> prepare(std::string text, const TextStyle& style);
    bool ready(const Job& job);
    // The job's picture (nullptr: nothing to draw), waiting for it while the worker draws it;
    // nothing when it still waits its turn (it leaves the queue and the caller draws it itself) or
    // was dropped.
    std::optional<std::shared_ptr<Texture>> take(Job& job);
    // The job is not wanted any more (its text changed): the worker skips it.
    void drop(Job& job);

private:
    void work();
    void dropLocked(Job& job);

    std::mutex mutex_;
    std::condition_variable drawn_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool working_ = false;
    SdlTextRasterizer raster_;  // the worker's own faces: FreeType's are not shared across threads
    BackgroundTask worker_;     // last: joined before the rest goes
};

struct SdlTextPreparer::Job {
    std::string text;
    TextStyle style;
    std::shared_ptr<Texture> picture;
    enum class State { Queued, Drawing, Done, Dropped } state = State::Queued;
};

}  // namespace platform
