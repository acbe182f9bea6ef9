#include "platform/threads.h"

namespace platform {

// No threads in the page: the work is done before start() returns, and there is never anything to join.
struct BackgroundTask::Worker {};

bool workerThreadsAvailable() { return false; }

BackgroundTask::BackgroundTask() = default;
BackgroundTask::~BackgroundTask() = default;

void BackgroundTask::start(std::function<void()> work) {
    if (work) work();
}

bool BackgroundTask::joinable() const { return false; }

void BackgroundTask::join() {}

}  // namespace platform
