/*
 * Keeps one OpenAL source in step with each voice the channels report, and renders the result by
 * hand when the device is a loopback one. `open` picks the device; each `sync` then starts,
 * updates or drops voices by id, and `mix` pulls the samples that are due. Voices draw sources
 * from a pool and share one buffer per clip, while streamed clips fill a queue of their own. The
 * private helpers rely on `sync`, `mix` or `close` having made the context current first. A failed
 * start leaves a silent entry, so trouble with one sound does not stop the others.
 */
#include "platform/openal/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/log.h"
#include "platform/openal/audio_access.h"

namespace platform {
namespace {

// Sources may go over unit gain: the game boosts some one-shots (cries × 5).
constexpr float kMaxSourceGain = 8;
// Limits how much one render call produces, and so the size of `mixBuffer_`, however long the
// frame took.
constexpr int kMixChunkFrames = 4096;

}  // namespace

struct OpenAlOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

// Defined here and not in the header because `Device` is complete only in this file, which the
// `unique_ptr` needs to create and delete it.
OpenAlOutput::OpenAlOutput() : al_(std::make_unique<Device>()) {}

OpenAlOutput::~OpenAlOutput() { close(); }

bool OpenAlOutput::isOpen() const { return al_->context != nullptr; }

// Tries the default device first unless headless, then falls back to loopback, either at once or
// put off until first use. Opening again closes the earlier device, its voices and its buffers.
bool OpenAlOutput::open(bool headless, bool loopbackWhenUsed) {
    close();
    if (!headless) {
        if (ALCdevice* device = alcOpenDevice(nullptr)) {
            ALCcontext* context = alcCreateContext(device, nullptr);
            if (context) {
                al_->device = device;
                al_->context = context;
                loopback_ = false;
                const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
                deviceName_ = name ? name : "default";
            } else {
                // A device without a context is of no use, so it is closed and the loopback path
                // below gets its turn.
                alcCloseDevice(device);
            }
        }
        if (!al_->context) logWarningOnce("no sound card found: audio is mixed silently on the loopback device");
    }
    if (!al_->context && loopbackWhenUsed && alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        // Nothing is opened yet: `isOpen` stays false until `makeCurrent` does the work, though
        // `loopback` and `describe` already report the loopback device.
        loopbackPending_ = true;
        startLoopbackCount();
        return true;
    }
    if (!al_->context && !openLoopback()) {
        logWarningOnce("audio output unavailable: the channels keep their state without sound");
        return false;
    }
    return setUpMix();
}

bool OpenAlOutput::setUpMix() {
    makeCurrent();
    alDistanceModel(AL_NONE);  // a flat 2D mix: no attenuation, every source at the listener
    checkErrors("set up the mix");
    return true;
}

// The entry points are looked up at run time because they belong to an extension. The members are
// set only once device, format and context have all succeeded, so a failure leaves nothing half
// open.
bool OpenAlOutput::openLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openDevice || !supported || !render) return false;
    ALCdevice* device = openDevice(nullptr);
    if (!device) return false;
    if (!supported(device, kLoopbackFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return false;
    }
    // Float samples: no dither and no clipping, so the mix is exact and silence reads as 0.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, kLoopbackFrequency, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    al_->device = device;
    al_->context = context;
    al_->renderSamples = render;
    startLoopbackCount();
    return true;
}

// Also run when the device is only chosen, so that the reported name and counts are right before
// the first mix.
void OpenAlOutput::startLoopbackCount() {
    loopback_ = true;
    deviceName_ = "loopback";
    mixedSeconds_ = 0;
    framesMixed_ = 0;
    lastPeak_ = 0;
}

void OpenAlOutput::close() {
    // A device that was chosen but never made has no handles to free; only the flags and the name
    // are reset.
    if (loopbackPending_) {
        loopbackPending_ = false;
        loopback_ = false;
        deviceName_.clear();
    }
    if (!al_->context) return;
    makeCurrent();
    // The order matters: dropping the voices puts their sources in the pool, the loop below
    // deletes the pool, and only then do the clip buffers go, since OpenAL refuses to delete a
    // buffer still attached to a source. All of it needs the context current, so the context is
    // destroyed last.
    for (auto& [id, entry] : voices_) dropVoice(entry);
    voices_.clear();
    for (ALuint source : freeSources_) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    freeSources_.clear();
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al_->context);
    alcCloseDevice(al_->device);
    *al_ = Device{};
    loopback_ = false;
    deviceName_.clear();
}

bool OpenAlOutput::makeCurrent() {
    if (loopbackPending_) {
        // Cleared before opening, for two reasons: a failure is not tried again on every frame,
        // and `setUpMix`, which calls back into this method, does not open a second device.
        loopbackPending_ = false;
        if (!openLoopback()) {
            logWarningOnce("audio output unavailable: the channels keep their state without sound");
            loopback_ = false;
            deviceName_.clear();
            return false;
        }
        setUpMix();
    }
    if (!al_->context) return false;
    if (alcGetCurrentContext() != al_->context) alcMakeContextCurrent(al_->context);
    return true;
}

// `alGetError` also clears the error it returns, so a later check does not report this one again.
void OpenAlOutput::checkErrors(const char* what) {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        const ALchar* text = alGetString(error);
        logWarningOnce(std::string("audio: could not ") + what + ": " + (text ? text : "OpenAL error"));
    }
}

// ---- voices ----

void OpenAlOutput::sync(const std::vector<AudioChannel*>& channels, bool applicationPaused) {
    if (!makeCurrent()) return;
    // Each pass has its own mark. Voices met in this pass are stamped with it, so an entry still
    // carrying an older mark belongs to a voice no channel holds any more, and the loop below
    // drops it.
    ++syncMark_;
    for (const AudioChannel* channel : channels) {
        const bool paused = applicationPaused || detail::AudioAccess::paused(*channel);
        const float volume = detail::AudioAccess::volume(*channel);
        if (const auto* voice = detail::AudioAccess::clipVoice(*channel)) syncVoice(*voice, volume, paused);
        for (const auto& voice : detail::AudioAccess::oneShots(*channel))
            syncVoice(voice, volume * voice.volumeScale, paused);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.mark == syncMark_) {
            ++it;
            continue;
        }
        dropVoice(it->second);
        it = voices_.erase(it);
    }
    checkErrors("update the sources");
}

void OpenAlOutput::syncVoice(const detail::AudioVoice& voice, float gain, bool paused) {
    // The entry is made even when the voice then fails to start. It keeps source 0, so later
    // passes return early instead of trying and failing again each frame.
    auto [it, created] = voices_.try_emplace(voice.id);
    VoiceSource& entry = it->second;
    entry.mark = syncMark_;
    if (created) {
        startVoice(entry, voice, gain, paused);
        return;
    }
    if (!entry.source) return;
    setProperties(entry, gain, voice.pitch, voice.loop && !entry.stream);
    // `seeks` is compared as a counter: the voice's time is applied only when it changes.
    // Otherwise the source runs on by itself, and setting the offset every frame would disturb the
    // sound.
    if (voice.seeks != entry.seeks) {
        entry.seeks = voice.seeks;
        if (entry.stream) {
            entry.stream->startAt(entry.source, voice.time, voice.loop, false);
            // `startAt` stops the source to rebuild its queue, so a voice that was playing has to
            // be started again.
            if (entry.playing) alSourcePlay(entry.source);
        } else {
            // OpenAL rejects an offset past the end, so it is held just short of it: a seek to 3 s
            // in a 2 s clip lands at 1.9999 s.
            const float length = voice.clip->length();
            alSourcef(entry.source, AL_SEC_OFFSET,
                      static_cast<float>(std::clamp(voice.time, 0.0, std::max(0.0, length - 1e-4))));
        }
    }
    if (paused && entry.playing) {
        alSourcePause(entry.source);
        entry.playing = false;
    } else if (!paused && !entry.playing) {
        ALint state = AL_INITIAL;
        alGetSourcei(entry.source, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) alSourcePlay(entry.source);  // a finished sound must not restart
        // Records what was asked for, not whether sound is coming out, so play and pause are sent
        // only when the request changes.
        entry.playing = true;
    }
    // Comes after any seek, play or pause above, so the stream refills the queue as it now stands
    // and restarts a source that ran dry.
    if (entry.stream) entry.stream->feed(voice.loop, !paused);
}

// The cached values must match what the source holds. `startVoice` writes them without comparing,
// because a pooled source still has its last user's settings.
void OpenAlOutput::setProperties(VoiceSource& entry, float gain, float pitch, bool loop) {
    if (gain != entry.gain) alSourcef(entry.source, AL_GAIN, gain);
    if (pitch != entry.pitch) alSourcef(entry.source, AL_PITCH, pitch);
    if (loop != entry.loop) alSourcei(entry.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    entry.gain = gain;
    entry.pitch = pitch;
    entry.loop = loop;
}

void OpenAlOutput::startVoice(VoiceSource& entry, const detail::AudioVoice& voice, float gain, bool paused) {
    // Taken over at the start, so the next pass does not mistake earlier seeks for a new one.
    entry.seeks = voice.seeks;
    ALuint buffer = 0;
    if (voice.clip && voice.clip->streamed()) {
        entry.stream = StreamedSource::create(voice.clip);
        if (!entry.stream) return;
    } else {
        buffer = bufferFor(voice.clip);
        if (!buffer) return;
    }
    entry.source = acquireSource();
    if (!entry.source) {
        entry.stream.reset();
        return;
    }
    const ALuint source = entry.source;
    if (!entry.stream) alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    // A source's gain is capped at `AL_MAX_GAIN`, which is 1 by default; without this a boost of 5
    // would be lost.
    alSourcef(source, AL_MAX_GAIN, kMaxSourceGain);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, voice.pitch);
    entry.loop = voice.loop && !entry.stream;  // a stream loops by what it queues
    alSourcei(source, AL_LOOPING, entry.loop ? AL_TRUE : AL_FALSE);
    entry.gain = gain;
    entry.pitch = voice.pitch;
    const double length = voice.clip->length();
    // A stream has to queue its first pieces before the source is played, and fades in if it
    // starts mid-clip.
    if (entry.stream)
        entry.stream->startAt(source, voice.time, voice.loop, true);
    else if (voice.time > 0)
        alSourcef(source, AL_SEC_OFFSET, static_cast<float>(std::min(voice.time, std::max(0.0, length - 1e-4))));
    if (!paused) {
        alSourcePlay(source);
        entry.playing = true;
    }
}

unsigned OpenAlOutput::bufferFor(const AudioClipPtr& clip) {
    if (!clip || clip->frames() == 0) return 0;
    // The map is keyed by address. Each entry also holds the clip, so the address cannot pass to
    // another clip while the entry lives, which is until `close`.
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
    // Clears any earlier error, so that the check after the call speaks only of that call.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        logWarningOnce("audio: no buffer for the sound " + clip->name());
        return 0;
    }
    const auto& samples = clip->samples();
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        logWarningOnce("audio: the sound " + clip->name() + " cannot be played");
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    buffers_.emplace(clip.get(), std::make_pair(clip, buffer));  // a failed clip is not retried
    return buffer;
}

// A voice that ended or went: its stream lets go of the source's queue, then the source goes back
// to the pool.
void OpenAlOutput::dropVoice(VoiceSource& entry) {
    if (entry.stream) entry.stream->detach();
    entry.stream.reset();
    if (entry.source) releaseSource(entry.source);
    entry.source = 0;
}

// Makes a source only when the pool is empty, so their number follows the most voices held at
// once. Returns 0 when OpenAL has no more to give.
unsigned OpenAlOutput::acquireSource() {
    if (!freeSources_.empty()) {
        const ALuint source = freeSources_.back();
        freeSources_.pop_back();
        return source;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        logWarningOnce("audio: out of voices, some sounds stay silent");
        return 0;
    }
    return source;
}

void OpenAlOutput::releaseSource(unsigned source) {
    // Stopped first, because a playing source does not accept a change of buffer. Detaching the
    // buffer and clearing the offset keeps the next voice from inheriting either.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alSourcef(source, AL_SEC_OFFSET, 0);
    freeSources_.push_back(source);
}

// ---- mixing ----

void OpenAlOutput::mix(double realSeconds) {
    // `makeCurrent` may open the pending device here, which resets the counts, so it must run
    // before the time is added. The last test also turns away NaN.
    if (!loopback_ || !makeCurrent() || !(realSeconds > 0)) return;
    // Rounding the running total (not each frame) keeps the mix exact over any number of frames.
    mixedSeconds_ += realSeconds;
    // At 144 frames a second each frame is worth 306.25 samples. Rounded one by one, four frames
    // would give 1224; the running total gives 1225.
    const long long due = std::llround(mixedSeconds_ * kLoopbackFrequency) - framesMixed_;
    float peak = 0;
    for (long long left = due; left > 0;) {
        const int chunk = static_cast<int>(std::min<long long>(left, kMixChunkFrames));
        // Sized to the chunk, so the peak loop reads no leftovers from a longer one: 10000 due
        // samples go as 4096, 4096 and 1808.
        mixBuffer_.resize(static_cast<std::size_t>(chunk) * 2);
        al_->renderSamples(al_->device, mixBuffer_.data(), chunk);
        if (const auto& tap = detail::AudioAccess::mixTap()) tap(mixBuffer_.data(), chunk, kLoopbackFrequency);
        for (float s : mixBuffer_) peak = std::max(peak, std::abs(s));
        left -= chunk;
    }
    framesMixed_ += std::max(0LL, due);
    lastPeak_ = peak;
}

void OpenAlOutput::describe(AudioOutputInfo& info) const {
    info.device = deviceName_;
    info.loopback = loopback_;
    info.framesMixed = framesMixed_;
    info.lastPeak = lastPeak_;
}

}  // namespace platform
