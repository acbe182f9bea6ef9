// A streamed clip on an OpenAL source: a few pieces decoded ahead and queued, the played ones
// taken back and filled with what comes next, round to the start again while the voice loops.
// Decoding runs on the main thread a piece at a time (a piece of Vorbis is a fraction of a
// millisecond), so the loopback mix hears exactly the same samples on every run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace platform {

class StreamedSource {
public:
    static constexpr std::size_t kPieceFrames = 8192;  // about 0.19 s at 44.1 kHz
    static constexpr std::size_t kPieces = 4;          // queued at most: 0.74 s ahead at pitch 1

    // Null (with a warning) when OpenAL gives no buffers or the clip's stream cannot be opened.
    static std::unique_ptr<StreamedSource> create(AudioClipPtr clip);
    ~StreamedSource();  // the source must no longer hold the buffers (detach() or AL_BUFFER 0)
    StreamedSource(const StreamedSource&) = delete;
    StreamedSource& operator=(const StreamedSource&) = delete;

    // Empties `source`'s queue and queues the clip from `seconds` on: the first pieces are
    // decoded at once, so a voice is heard from its first mixed frame. `rising`: a voice that
    // starts past the clip's beginning fades in over a few milliseconds instead of clicking (a
    // seek jumps, as a buffer's does).
    void startAt(unsigned source, double seconds, bool loop, bool rising);
    // Takes back the pieces played and queues the next one. A source that ran dry while it
    // should play (the main thread stalled) starts again with what is queued.
    void feed(bool loop, bool playing);
    // Empties the source's queue so the buffers can go.
    void detach();

private:
    StreamedSource() = default;
    bool queueNext(bool loop);
    void unqueueAll();

    AudioClipPtr clip_;
    std::unique_ptr<SampleStream> stream_;
    unsigned source_ = 0;
    std::array<unsigned, kPieces> buffers_{};
    std::vector<unsigned> idle_;            // buffers not queued
    std::vector<std::int16_t> piece_;
    std::size_t nextFrame_ = 0;             // where the next piece starts in the clip
    bool ended_ = false;                    // the clip's last piece is queued and it does not loop
    bool fadeIn_ = false;                   // the next piece starts the voice past the clip's beginning
};

}  // namespace platform
