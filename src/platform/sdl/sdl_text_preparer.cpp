/*
 * Passes texts to a background task through a mutex-guarded queue and hands the pictures back. A
 * job goes from Queued to Drawing to Done, or from Queued to Dropped, and its state changes only
 * under the mutex. Once drawing has begun a job can no longer be dropped.
 */
#include "platform/sdl/sdl_text_preparer.h"

#include <algorithm>

namespace platform {

SdlTextPreparer::SdlTextPreparer() = default;

SdlTextPreparer::~SdlTextPreparer() {
    {
        const std::lock_guard lock(mutex_);
        for (auto& job : queue_) job->state = Job::State::Dropped;
        queue_.clear();
    }
    // Joined with the mutex released, since work() needs it to store its last picture and end.
    worker_.join();
}

std::shared_ptr<SdlTextPreparer::Job> SdlTextPreparer::prepare(std::string text, const TextStyle& style) {
    auto job = std::make_shared<Job>();
    job->text = std::move(text);
    job->style = style;
    std::unique_lock lock(mutex_);
    queue_.push_back(job);
    if (!working_) {
        // One worker at a time drains the queue and ends when it is empty; the next text starts another.
        working_ = true;
        // Without threads work() runs inside start() and locks the mutex itself, so holding it
        // here would deadlock.
        lock.unlock();
        worker_.start([this] { work(); });  // without threads, the text is drawn right here
    }
    return job;
}

void SdlTextPreparer::work() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        const std::shared_ptr<Job> job = queue_.front();
        queue_.pop_front();
        job->state = Job::State::Drawing;
        lock.unlock();
        std::shared_ptr<Texture> picture = raster_.rasterize(job->text, job->style);
        lock.lock();
        job->picture = std::move(picture);
        job->state = Job::State::Done;
        drawn_.notify_all();
    }
    // Still under the lock that saw the queue empty, so the next text queued finds working_ false
    // and starts a worker.
    working_ = false;
}

bool SdlTextPreparer::ready(const Job& job) {
    const std::lock_guard lock(mutex_);
    return job.state == Job::State::Done;
}

std::optional<std::shared_ptr<Texture>> SdlTextPreparer::take(Job& job) {
    std::unique_lock lock(mutex_);
    if (job.state == Job::State::Queued) dropLocked(job);
    if (job.state == Job::State::Dropped) return std::nullopt;
    drawn_.wait(lock, [&] { return job.state == Job::State::Done; });
    // The picture is moved out, so a second take() of the same job yields nullptr.
    return std::move(job.picture);
}

void SdlTextPreparer::drop(Job& job) {
    const std::lock_guard lock(mutex_);
    if (job.state == Job::State::Queued) dropLocked(job);
}

void SdlTextPreparer::dropLocked(Job& job) {
    std::erase_if(queue_, [&](const auto& j) { return j.get() == &job; });
    job.state = Job::State::Dropped;
}

}  // namespace platform
