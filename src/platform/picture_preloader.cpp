/*
 * Decodes picture files ahead of their first draw, with one worker draining a queue. A request
 * becomes a Job found by texture id in jobs_ and by age in order_, and it also sits in queue_
 * until its decoding starts. takeReady() and take() remove the job, move its pixels to the caller
 * and mark the id as handed over; from then until forget(), a new request is only noted for the
 * renderer. mutex_ guards these containers and is let go while a file is decoded, so callers are
 * not held up by a decode they do not need.
 */
#include "platform/picture_preloader.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render_backend.h"
#include "platform/ui.h"

namespace platform {

PicturePreloader& PicturePreloader::instance() {
    static PicturePreloader preloader;
    return preloader;
}

PicturePreloader::~PicturePreloader() { clear(); }

void PicturePreloader::setEnabled(bool on) {
    if (!on) clear();
    enabled_ = on;
}

// A held picture asked for again several times has its id listed as many times, so readers of
// heldRequests_ must accept duplicates.
void PicturePreloader::request(const std::shared_ptr<const Texture>& texture) {
    if (!enabled_ || !texture || texture->sourcePath().empty()) return;
    std::unique_lock lock(mutex_);
    if (jobs_.count(texture->id())) return;
    if (handedOver_.count(texture->id())) {
        heldRequests_.push_back(texture->id());
        return;
    }
    auto job = std::make_shared<Job>();
    job->texture = texture;
    jobs_.emplace(texture->id(), job);
    order_.push_back(texture->id());
    queue_.push_back(std::move(job));
    if (!working_) startWorkerLocked(lock);
}

// One worker at a time drains the queue and ends when it is empty; the next request starts another.
void PicturePreloader::startWorkerLocked(std::unique_lock<std::mutex>& lock) {
    // Set before the lock is let go, so a request arriving in between does not start a second
    // worker. The unlocking is needed because work() takes the same mutex, and without threads it
    // runs inside start().
    working_ = true;
    lock.unlock();
    worker_.start([this] { work(); });  // without threads, the queue is drained right here
    lock.lock();
}

void PicturePreloader::work() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        // The limit is checked before a decode, not after, so one picture may overshoot it: with
        // 2,097,152 bytes allowed, two ready pictures of 1,048,576 bytes each hold back a third.
        // The empty-queue condition lets clear() end a waiting worker.
        room_.wait(lock, [&] { return queue_.empty() || readyBytes_ < kReadyBytesAhead; });
        if (queue_.empty()) break;
        // The shared pointer keeps the job alive if take() removes it from jobs_ during the
        // decoding.
        const std::shared_ptr<Job> job = queue_.front();
        queue_.pop_front();
        // Set under the same lock as the removal from the queue: take() relies on it to choose
        // between decoding the file itself and waiting.
        job->started = true;
        const std::string path = job->texture->sourcePath();
        lock.unlock();
        std::optional<ReducedPicture> image = decodeReduced(path, halvings_);
        lock.lock();
        job->image = std::move(image);
        // Set for an unreadable file too, with no image, or a take() waiting for it would never
        // return.
        job->done = true;
        if (job->image) readyBytes_ += job->image->rgba.size();
        decoded_.notify_all();
    }
    // Cleared under the lock that saw the queue empty, so a later request cannot be left queued
    // with no worker.
    working_ = false;
}

void PicturePreloader::takeHeldRequests(std::vector<std::uint64_t>& into) {
    std::lock_guard lock(mutex_);
    into.insert(into.end(), heldRequests_.begin(), heldRequests_.end());
    heldRequests_.clear();
}

void PicturePreloader::handedOver(std::uint64_t textureId) {
    if (!enabled_) return;
    std::lock_guard lock(mutex_);
    handedOver_.insert(textureId);
}

void PicturePreloader::forget(std::uint64_t textureId) {
    if (!enabled_) return;
    std::lock_guard lock(mutex_);
    handedOver_.erase(textureId);
}

std::optional<PreloadedPicture> PicturePreloader::takeReady() {
    if (!enabled_) return std::nullopt;
    std::lock_guard lock(mutex_);
    while (!order_.empty()) {
        auto it = jobs_.find(order_.front());
        if (it == jobs_.end()) {  // taken by a draw meanwhile
            order_.pop_front();
            continue;
        }
        if (!it->second->done) return std::nullopt;
        const std::shared_ptr<Job> job = std::move(it->second);
        jobs_.erase(it);
        order_.pop_front();
        // Must come before the image is moved out, since it reads the size of the pixels.
        takenLocked(*job);
        if (!job->image) continue;  // unreadable: the renderer's own load says so when it is drawn
        handedOver_.insert(job->texture->id());
        return PreloadedPicture{job->texture, std::move(*job->image)};
    }
    return std::nullopt;
}

// Leaves the id in order_, where takeReady() later drops it on finding no job for it.
std::optional<ReducedPicture> PicturePreloader::take(const Texture& texture) {
    if (!enabled_) return std::nullopt;
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(texture.id());
    if (it == jobs_.end()) return std::nullopt;
    const std::shared_ptr<Job> job = it->second;
    jobs_.erase(it);
    // These pixels never count in readyBytes_, so this branch does not call takenLocked().
    if (!job->started) {  // still queued: decoded here rather than after everything before it
        std::erase(queue_, job);
        lock.unlock();
        job->image = decodeReduced(texture.sourcePath(), halvings_);
        lock.lock();
    } else {
        decoded_.wait(lock, [&] { return job->done; });  // under way: less to wait than to decode again
        takenLocked(*job);
    }
    if (!job->image) return std::nullopt;
    handedOver_.insert(texture.id());
    return std::move(job->image);
}

std::size_t PicturePreloader::readyBytes() {
    std::lock_guard lock(mutex_);
    return readyBytes_;
}

void PicturePreloader::takenLocked(const Job& job) {
    if (!job.image) return;
    // The minimum keeps the unsigned count from wrapping round below zero.
    readyBytes_ -= std::min(readyBytes_, job.image->rgba.size());
    room_.notify_all();
}

void PicturePreloader::clear() {
    {
        // Emptying the queue first leaves the worker at most the picture it has started. The lock
        // must be free during the join, because the worker needs it to store that result and
        // finish.
        std::lock_guard lock(mutex_);
        queue_.clear();
    }
    room_.notify_all();
    worker_.join();
    std::lock_guard lock(mutex_);
    jobs_.clear();
    order_.clear();
    handedOver_.clear();
    heldRequests_.clear();
    readyBytes_ = 0;
    working_ = false;
}

void preloadPicture(const Sprite& sprite) {
    if (sprite.valid()) PicturePreloader::instance().request(sprite.texture());
}

void preloadPicturesOf(const GameObject& root) {
    // Spares the walk through the tree when each request would be ignored anyway.
    if (!PicturePreloader::instance().enabled()) return;
    for (const Image* image : root.getComponentsInChildren<Image>(true)) preloadPicture(image->sprite());
    for (const SpriteRenderer* sprite : root.getComponentsInChildren<SpriteRenderer>(true))
        preloadPicture(sprite->sprite());
}

void releasePicturesAskedFor() {
    if (auto* renderer = RenderBackend::current()) renderer->releaseHeldPictures();
}

}  // namespace platform
