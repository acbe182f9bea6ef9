#include "platform/openal/streamed_source.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace platform {
namespace {

// Queued before a voice starts: enough for a few frames at the highest pitch, little to wait for.
constexpr std::size_t kFirstPieces = 2;
// A start in the middle of a clip rises over these frames instead of clicking in (as OpenAL does
// for a buffer started past its beginning).
constexpr std::size_t kFadeInFrames = 256;

void fadeIn(std::int16_t* samples, std::size_t frames, std::size_t channels) {
    const std::size_t n = std::min(frames, kFadeInFrames);
    for (std::size_t f = 0; f < n; ++f)
        for (std::size_t c = 0; c < channels; ++c) {
            auto& s = samples[f * channels + c];
            s = static_cast<std::int16_t>(static_cast<long>(s) * static_cast<long>(f) / static_cast<long>(kFadeInFrames));
        }
}

}  // namespace

std::unique_ptr<StreamedSource> StreamedSource::create(AudioClipPtr clip) {
    if (!clip || clip->frames() == 0) return nullptr;
    auto stream = clip->openStream();
    if (!stream) return nullptr;
    std::unique_ptr<StreamedSource> source(new StreamedSource());
    alGetError();
    alGenBuffers(static_cast<ALsizei>(kPieces), source->buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        logWarningOnce("audio: no buffers to stream the sound " + clip->name());
        source->buffers_.fill(0);
        return nullptr;
    }
    source->idle_.assign(source->buffers_.begin(), source->buffers_.end());
    source->piece_.resize(kPieceFrames * static_cast<std::size_t>(clip->channels()));
    source->stream_ = std::move(stream);
    source->clip_ = std::move(clip);
    return source;
}

StreamedSource::~StreamedSource() {
    detach();
    if (buffers_[0]) alDeleteBuffers(static_cast<ALsizei>(kPieces), buffers_.data());
}

void StreamedSource::detach() {
    if (!source_) return;
    unqueueAll();
    source_ = 0;
}

void StreamedSource::unqueueAll() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // takes the whole queue back, played or not
    idle_.assign(buffers_.begin(), buffers_.end());
}

void StreamedSource::startAt(unsigned source, double seconds, bool loop, bool rising) {
    if (source_ && source_ != source) detach();
    source_ = source;
    unqueueAll();
    const std::size_t frames = clip_->frames();
    auto frame = static_cast<std::size_t>(std::max(0.0, std::round(seconds * clip_->frequency())));
    if (frame >= frames) frame = loop ? frame % frames : frames;
    ended_ = !stream_->seek(frame);
    nextFrame_ = frame;
    fadeIn_ = rising && frame > 0;
    for (std::size_t i = 0; i < kFirstPieces; ++i) queueNext(loop);
}

void StreamedSource::feed(bool loop, bool playing) {
    if (!source_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        idle_.push_back(buffer);
    }
    if (ended_ && loop && stream_->seek(0)) {  // looping turned on after the last piece went in
        ended_ = false;
        nextFrame_ = 0;
    }
    // One piece a frame keeps the cost even; more only when the queue runs short.
    do {
        if (!queueNext(loop)) break;
    } while (kPieces - idle_.size() < kFirstPieces);
    if (!playing) return;
    ALint state = AL_INITIAL;
    ALint queued = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && queued > 0) alSourcePlay(source_);
}

// Decodes the next piece into an idle buffer and queues it; false when none is idle or the
// clip's end is reached and it does not loop.
bool StreamedSource::queueNext(bool loop) {
    if (ended_ || idle_.empty() || !source_) return false;
    const std::size_t frames = clip_->frames();
    const std::size_t count = std::min(kPieceFrames, frames - nextFrame_);
    const auto channels = static_cast<std::size_t>(clip_->channels());
    const std::size_t got = stream_->read(piece_.data(), count);
    std::fill(piece_.begin() + static_cast<std::ptrdiff_t>(got * channels),
              piece_.begin() + static_cast<std::ptrdiff_t>(count * channels), 0);  // damaged: silence
    if (fadeIn_) fadeIn(piece_.data(), count, channels);
    fadeIn_ = false;
    nextFrame_ += count;
    if (nextFrame_ >= frames) {
        if (loop && stream_->seek(0))
            nextFrame_ = 0;
        else
            ended_ = true;
    }
    if (count == 0) return false;
    const ALuint buffer = idle_.back();
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, piece_.data(),
                 static_cast<ALsizei>(count * channels * sizeof(std::int16_t)), clip_->frequency());
    alSourceQueueBuffers(source_, 1, &buffer);
    idle_.pop_back();
    return true;
}

}  // namespace platform
