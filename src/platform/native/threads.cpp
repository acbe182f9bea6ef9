/*
 * Runs background work on a std::thread, one job at a time per task.
 */
#include "platform/threads.h"

#include <thread>

namespace platform {

struct BackgroundTask::Worker {
    std::thread thread;
};

bool workerThreadsAvailable() { return true; }

BackgroundTask::BackgroundTask() : worker_(std::make_unique<Worker>()) {}
BackgroundTask::~BackgroundTask() { join(); }

void BackgroundTask::start(std::function<void()> work) {
    // Assigning over a joinable std::thread ends the program, so earlier work is waited for first.
    join();
    worker_->thread = std::thread(std::move(work));
}

bool BackgroundTask::joinable() const { return worker_->thread.joinable(); }

void BackgroundTask::join() {
    if (worker_->thread.joinable()) worker_->thread.join();
}

}  // namespace platform
