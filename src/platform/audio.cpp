/*
 * Loads sounds into shared clips and keeps the playback state of each channel. A path is resolved
 * against the root and looked up in the cache before the disk is tried; the resulting clip holds
 * its samples, decodes them later, or streams them. Channel calls only edit voices: at most one
 * for the channel's clip, plus a list of one-shots, which advance() moves along and drops at their
 * end. The audio module reads those voices and drives advance() through AudioAccess. The settings,
 * the clip cache and the list of live channels are shared by every engine in the process.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>

#include "platform/openal/audio_access.h"
#include "platform/log.h"
#include "platform/openal/sound_file.h"
#include "platform/resources.h"

namespace platform {
namespace {

// Empty: the pictures' root (Resources), so --resources moves sounds and pictures together.
std::string& rootSetting() {
    static std::string root;
    return root;
}

// Keyed by the resolved path; a failed load is cached too, so it warns and touches the disk once.
std::map<std::string, AudioClipPtr>& clipCache() {
    static std::map<std::string, AudioClipPtr> cache;
    return cache;
}

// Never destroyed: a channel freed during the exit sequence must still find it.
std::vector<AudioChannel*>& liveChannels() {
    static auto* channels = new std::vector<AudioChannel*>();
    return *channels;
}

AudioOutputInfo& outputInfo() {
    static AudioOutputInfo info;
    return info;
}

// Read when a clip with a put-off decoder is constructed, so a change affects only clips made
// afterwards.
bool& decodeAheadSetting() {
    static bool on = false;
    return on;
}

Audio::MixTap& mixTapSetting() {
    static Audio::MixTap tap;
    return tap;
}

// Counts from 1, so an id handed out here differs from the 0 of a voice that has not been given
// one.
std::uint64_t nextVoiceId() {
    static std::uint64_t id = 0;
    return ++id;
}

std::string resolve(const std::string& path) {
    if (std::filesystem::path(path).is_absolute()) return path;
    return Audio::resourcesRoot() + "/" + path;
}

// Moves a voice on by `realSeconds`; false once a voice that does not loop has reached its end.
bool advanceVoice(detail::AudioVoice& voice, double realSeconds) {
    // A voice without a clip has length 0 and so ends at its first step.
    const double length = voice.clip ? voice.clip->length() : 0;
    // At pitch 0 the time stands still, so the voice stays alive without ever reaching its end.
    voice.time += static_cast<double>(voice.pitch) * realSeconds;
    if (voice.time < length) return true;
    // The length test also keeps a zero length away from fmod, which would give NaN.
    if (!voice.loop || length <= 0) return false;
    // Keeps the overshoot, so a loop does not drift: in a 2 s clip at 1.9 s, 0.2 s at pitch 1.5
    // gives 2.2, which wraps to 0.2.
    voice.time = std::fmod(voice.time, length);
    return true;
}

}  // namespace

// ---- AudioClip ----

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)) {
    // Drops an incomplete last frame: 5 samples in stereo become 4, that is 2 frames. The clamped
    // channels_ is used, not the raw argument, so the divisor is never 0.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

struct AudioClip::Decoding {
    std::vector<std::string> warnings;  // written by the worker until `samples` is ready
    // Declared last, so it goes first: its destructor waits for the worker before `warnings` goes.
    std::future<std::vector<std::int16_t>> samples;
};

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int frequency, Decoder decode)
    : name_(std::move(name)),
      decode_(std::move(decode)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)),
      frames_(frames) {
    // Without decode-ahead the decoder stays in decode_ until samples() runs it.
    if (!decodeAheadSetting()) return;
    decoding_ = std::make_unique<Decoding>();
    // The worker gets its own decoder and a pointer to the heap-allocated Decoding, never the clip
    // itself. That address stays valid because destroying the Decoding waits for the worker.
    decoding_->samples = std::async(std::launch::async, [decode = std::move(decode_), d = decoding_.get()] {
        return decode(d->warnings);
    });
    // A moved-from std::function has an unspecified state; clearing it makes sure decode_ reads as
    // empty.
    decode_ = nullptr;
}

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int frequency, StreamOpener open)
    : name_(std::move(name)),
      openStream_(std::move(open)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)),
      frames_(frames) {}

AudioClip::~AudioClip() = default;  // a decoding still under way is waited for

std::unique_ptr<SampleStream> AudioClip::openStream() const { return openStream_ ? openStream_() : nullptr; }

namespace {

// The whole of a streamed clip, its pieces end to end (what is missing stays silent).
std::vector<std::int16_t> readWhole(const AudioClip& clip) {
    // The vector starts zeroed, so a null stream or a short read leaves silence in the remaining
    // frames.
    std::vector<std::int16_t> samples(clip.frames() * static_cast<std::size_t>(clip.channels()));
    if (auto stream = clip.openStream()) stream->read(samples.data(), clip.frames());
    return samples;
}

}  // namespace

// Fills samples_ at most once by whichever route the clip was built for, then returns the stored
// samples. It is const but changes mutable members, so it belongs on the one thread that runs the
// audio.
const std::vector<std::int16_t>& AudioClip::samples() const {
    std::vector<std::string> warnings;
    if (decoding_) {
        // Blocks until the worker is done. Only after get() may the warnings be touched, since the
        // worker writes them until then.
        samples_ = decoding_->samples.get();
        warnings = std::move(decoding_->warnings);
        decoding_.reset();
    } else if (decode_) {
        // Taken out of the member first, so the decoder runs once even if it yields nothing, and
        // what it captured is released on return.
        Decoder decode = std::move(decode_);
        decode_ = nullptr;
        samples_ = decode(warnings);
    } else if (streamed() && samples_.empty() && frames_ > 0) {
        samples_ = readWhole(*this);
    } else {
        return samples_;
    }
    // Logged here, on the caller's thread, because the decoder itself may have run on a worker.
    for (const auto& w : warnings) logWarningOnce(w);
    samples_.resize(frames_ * static_cast<std::size_t>(channels_));
    return samples_;
}

// Divides in double and rounds to float only at the end, so large frame counts keep their
// precision: 88200 frames at 44100 give 2 s.
float AudioClip::length() const { return static_cast<float>(static_cast<double>(frames()) / frequency_); }

// ---- Audio ----

AudioClipPtr Audio::sound(const std::string& key) { return load("Sounds/" + key + ".wav"); }

AudioClipPtr Audio::music(const std::string& track) { return load("Music/" + track + ".ogg"); }

AudioClipPtr Audio::load(const std::string& path) {
    const std::string full = resolve(path);
    auto& cache = clipCache();
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    AudioClipPtr clip;
    if (!std::filesystem::is_regular_file(full))
        logWarningOnce("missing sound " + full);
    else
        clip = loadFile(full);
    // Stored under the full path, so after a change of root the same key leads to a different
    // entry.
    cache.emplace(full, clip);
    return clip;
}

std::map<std::string, AudioClipPtr> Audio::loadAll(const std::string& folder) {
    std::map<std::string, AudioClipPtr> clips;
    const std::filesystem::path dir = resolve(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        logWarningOnce("missing sound folder " + dir.string());
        return clips;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the result repeatable. It also settles equal
    // stems: a.ogg comes before a.wav, and emplace keeps the first.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const auto ext = file.extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        if (auto clip = load(file.string())) clips.emplace(file.stem().string(), clip);
    }
    return clips;
}

AudioClipPtr Audio::loadFile(const std::string& path) { return SoundFile::read(path); }

void Audio::setResourcesRoot(std::string root) {
    rootSetting() = std::move(root);
}

std::string Audio::resourcesRoot() { return rootSetting().empty() ? Resources::root() : rootSetting(); }

// Clips still held by a channel or a caller live on through their shared pointers; the next load
// reads the file again, including one that failed before.
void Audio::clearCache() { clipCache().clear(); }

AudioOutputInfo Audio::output() { return outputInfo(); }

void Audio::setMixTap(MixTap tap) { mixTapSetting() = std::move(tap); }

void Audio::setDecodeAhead(bool on) { decodeAheadSetting() = on; }

bool Audio::decodeAhead() { return decodeAheadSetting(); }

// ---- AudioChannel ----

AudioChannel::AudioChannel() = default;

// Covers a channel destroyed without the earlier hook; registered_ makes a second call do nothing.
AudioChannel::~AudioChannel() { onBeforeFree(); }

void AudioChannel::onAdded() {
    if (registered_) return;
    liveChannels().push_back(this);
    registered_ = true;
}

void AudioChannel::onBeforeFree() {
    if (!registered_) return;
    auto& channels = liveChannels();
    channels.erase(std::remove(channels.begin(), channels.end(), this), channels.end());
    registered_ = false;
}

// Like a source on a disabled object, a channel falls silent when its object is deactivated.
void AudioChannel::onActiveInHierarchyChanged(bool active) {
    if (!active) stop();
}

bool AudioChannel::refuseInactive(const char* operation) const {
    // A channel that is not registered is let through before gameObject() is asked for.
    if (!registered_ || gameObject().activeInHierarchy()) return false;
    logWarningOnce(std::string("cannot ") + operation + " on the inactive object " + gameObject().name());
    return true;
}

void AudioChannel::setClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing where it is.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    main_.reset();
    startTime_ = 0;
    forgetIfSilent();
}

void AudioChannel::setPitch(float pitch) {
    // The finite test comes first because clamp would let NaN through.
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f;
    if (main_) main_->pitch = pitch_;
}

// Not copied into the voices; the module reads it from the channel, which is why it reaches sounds
// already started.
void AudioChannel::setVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }

void AudioChannel::setLoop(bool loop) {
    loop_ = loop;
    if (main_) main_->loop = loop;
}

float AudioChannel::time() const { return static_cast<float>(main_ ? main_->time : startTime_); }

// Turns a requested time into a usable one. With a 10 s clip, 23 becomes 3 when looping but stays
// 23 otherwise, so callers can see that it lies past the end.
double AudioChannel::wrapTime(double t) const {
    if (!std::isfinite(t) || t < 0) return 0;
    const double length = clip_ ? clip_->length() : 0;
    if (length > 0 && t >= length && loop_) return std::fmod(t, length);
    return t;
}

void AudioChannel::setTime(float seconds) {
    const double t = wrapTime(seconds);
    if (!main_) {
        startTime_ = t;
        return;
    }
    main_->time = t;
    // The time also moves by itself in advance(), so this count is what tells a jump from normal
    // progress.
    ++main_->seeks;
    const double length = clip_ ? clip_->length() : 0;
    if (t >= length) {  // moved past the end of a clip that does not loop
        main_.reset();
        startTime_ = 0;
        forgetIfSilent();
    }
}

void AudioChannel::play() {
    if (!clip_ || refuseInactive("play a sound")) return;
    // A paused clip resumes without a seek. If only one-shots were paused, the code goes on below,
    // releasing them and starting the clip as well.
    if (paused_ && main_) {
        paused_ = false;
        return;
    }
    paused_ = false;
    if (main_) {
        // A restart keeps the voice and its id; the bumped seek count signals the jump.
        main_->time = 0;
        ++main_->seeks;
        return;
    }
    // Wrapped again because the loop flag may have changed since setTime() stored the value.
    const double start = wrapTime(startTime_);
    // Cleared before the check below, so a start time is used up even when nothing starts.
    startTime_ = 0;
    if (start >= clip_->length()) return;  // starts past its end: over at once
    main_.emplace();
    main_->id = nextVoiceId();
    main_->clip = clip_;
    main_->time = start;
    main_->pitch = pitch_;
    main_->loop = loop_;
}

void AudioChannel::stop() {
    main_.reset();
    oneShots_.clear();
    paused_ = false;
    startTime_ = 0;
}

void AudioChannel::pause() {
    // Pausing a silent channel does nothing; otherwise a one-shot started later would be held
    // back.
    if (main_ || !oneShots_.empty()) paused_ = true;
}

void AudioChannel::unPause() { paused_ = false; }

bool AudioChannel::isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

void AudioChannel::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || refuseInactive("play a one-shot")) return;
    // New one-shots are appended, so the front is the oldest. With 7 held, an eighth removes the
    // first and the count stays at 7.
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    detail::AudioVoice voice;
    voice.id = nextVoiceId();
    voice.clip = std::move(clip);
    voice.pitch = pitch_;
    // Negative, infinite or NaN scales become 0: the one-shot is silent but still runs its length.
    voice.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    oneShots_.push_back(std::move(voice));
}

void AudioChannel::advance(double realSeconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (paused_ || !(realSeconds > 0)) return;
    if (main_ && !advanceVoice(*main_, realSeconds)) {
        main_.reset();
        // After a natural end, time() reads 0 and the next play() starts from the beginning.
        startTime_ = 0;
    }
    std::erase_if(oneShots_, [&](detail::AudioVoice& v) { return !advanceVoice(v, realSeconds); });
    forgetIfSilent();
}

// A pause means nothing once nothing is left to resume.
void AudioChannel::forgetIfSilent() {
    if (!main_ && oneShots_.empty()) paused_ = false;
}

// ---- the module's door ----

namespace detail {

// Replaces the contents of `out` with this engine's channels. The pointers are not owned and hold
// only until a channel is freed.
void AudioAccess::channelsOf(const Engine& engine, std::vector<AudioChannel*>& out) {
    out.clear();
    for (auto* c : liveChannels())
        if (&c->engine() == &engine) out.push_back(c);
}

void AudioAccess::advance(AudioChannel& channel, double realSeconds) { channel.advance(realSeconds); }

bool AudioAccess::paused(const AudioChannel& channel) { return channel.paused_; }

float AudioAccess::volume(const AudioChannel& channel) { return channel.volume_; }

// Points into the channel itself, so it must not be kept past a call that stops or ends the clip.
const AudioVoice* AudioAccess::clipVoice(const AudioChannel& channel) { return channel.main_ ? &*channel.main_ : nullptr; }

const std::vector<AudioVoice>& AudioAccess::oneShots(const AudioChannel& channel) { return channel.oneShots_; }

void AudioAccess::setOutput(const AudioOutputInfo& info) { outputInfo() = info; }

const Audio::MixTap& AudioAccess::mixTap() { return mixTapSetting(); }

}  // namespace detail

}  // namespace platform
