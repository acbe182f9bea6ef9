// Pictures from files decoded before their first draw, off the main thread: the game asks for the
// pictures it will show soon (the next stage during the transition, the panels of a lost run), a
// worker decodes them, and the renderer takes the pixels instead of decoding the file itself in the
// frame that first shows them. In a build without threads the decoding happens when asked.
//
// Only a renderer that draws every frame (a window) turns it on: headless runs draw for captures
// alone and would decode for nothing.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/picture_halving.h"
#include "platform/render.h"
#include "platform/threads.h"

namespace platform {

class GameObject;

struct PreloadedPicture {
    std::shared_ptr<const Texture> texture;
    ReducedPicture image;
};

class PicturePreloader {
public:
    static PicturePreloader& instance();

    PicturePreloader() = default;
    ~PicturePreloader();
    PicturePreloader(const PicturePreloader&) = delete;
    PicturePreloader& operator=(const PicturePreloader&) = delete;

    // Off: requests are ignored and nothing waits. Turning it off drops what was decoded.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // Pictures are decoded at the size the window draws them: halved this many times (0: as made).
    void setHalvings(int halvings) { halvings_ = halvings; }

    // Queues the picture of a file texture for decoding (once: a picture already asked for, or
    // marked as on the renderer's side, is not decoded again).
    void request(const std::shared_ptr<const Texture>& texture);
    // Ids of pictures the renderer holds that were asked for again since the last call, so it keeps
    // them longer (they would otherwise leave after ten idle seconds, just before they are needed).
    void takeHeldRequests(std::vector<std::uint64_t>& into);
    // The renderer holds its own copy of the picture: requests for it are not decoded until forget().
    void handedOver(std::uint64_t textureId);
    // The renderer let its copy go: a later request decodes the picture again.
    void forget(std::uint64_t textureId);

    // A decoded picture, oldest first, or nothing; never waits.
    std::optional<PreloadedPicture> takeReady();
    // The pixels of a texture that was asked for, waiting for its decoding if it is under way;
    // nothing when it was never asked for (or could not be read: the caller's own load says why).
    std::optional<ReducedPicture> take(const Texture& texture);

    // Bytes of pixels decoded and not taken yet: the worker stops a few megabytes ahead.
    std::size_t readyBytes();
    // Decoded pictures wait in memory until the renderer takes them, a few megabytes a frame: a
    // whole stage asked for at once would otherwise sit there beside the textures made from it.
    static constexpr std::size_t kReadyBytesAhead = std::size_t{2} << 20;

    // Waits for the worker and forgets everything.
    void clear();

private:
    struct Job {
        std::shared_ptr<const Texture> texture;
        std::optional<ReducedPicture> image;
        bool started = false;
        bool done = false;
    };
    void work();
    void takenLocked(const Job& job);
    void startWorkerLocked(std::unique_lock<std::mutex>& lock);

    bool enabled_ = false;
    std::atomic<int> halvings_{0};
    std::mutex mutex_;
    std::condition_variable decoded_;
    std::condition_variable room_;  // decoded pixels were taken: the worker may decode more
    std::size_t readyBytes_ = 0;    // decoded and not yet taken
    std::deque<std::shared_ptr<Job>> queue_;                      // waiting for the worker
    std::unordered_map<std::uint64_t, std::shared_ptr<Job>> jobs_;  // asked for, by texture id
    std::deque<std::uint64_t> order_;                              // ids in the order asked
    std::unordered_set<std::uint64_t> handedOver_;                 // the renderer holds these
    std::vector<std::uint64_t> heldRequests_;                      // ...and these were asked for again
    bool working_ = false;
    BackgroundTask worker_;  // last: joined before the rest goes
};

// Asks for the sprite's picture (when it comes from a file).
void preloadPicture(const Sprite& sprite);
// Asks for the pictures of every image and sprite under `root` (inactive ones too): for panels
// shown later, like a lost run's.
void preloadPicturesOf(const GameObject& root);
// The pictures asked for ahead and not shown yet are no longer wanted (a stage ends): the renderer
// lets them go, keeping those asked for again straight after.
void releasePicturesAskedFor();

}  // namespace platform
