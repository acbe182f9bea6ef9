// Work handed off the main thread. The desktop builds run it on a worker thread; the browser build
// has no threads and runs it at once on the calling thread, so callers keep one code path.
#pragma once

#include <functional>
#include <memory>

namespace platform {

// Whether work can run beside the main thread in this build.
bool workerThreadsAvailable();

// One piece of work, started by start() and waited for by join() (or the destructor).
class BackgroundTask {
public:
    BackgroundTask();
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Starts `work`, after joining any earlier one.
    void start(std::function<void()> work);
    bool joinable() const;
    void join();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace platform
