// Sound: clips looked up by name, and channels that play them.
//
//   auto click = platform::Audio::sound("click");     // <resources>/Sounds/click.wav
//   auto& channel = object.addComponent<platform::AudioChannel>();
//   channel.setPitch(0.6f);
//   channel.playOneShot(click, 0.75f);                // overlaps what the channel already plays
//
//   music.stop();
//   music.setClip(platform::Audio::music("10"));      // <resources>/Music/10.ogg
//   music.setTime(3.5f);                              // honoured by the next play()
//   music.play();
//
// A channel is plain state that the audio module advances once a frame, at its end, by the
// frame's real time (audio ignores the time scale: slow motion lowers the pitch instead):
// time += pitch × real seconds. The state is the same with or without a sound card, so tests and
// the headless driver read it directly. While the channel is paused, or the application is in
// the background, nothing advances.
//
// Headless, the module mixes into OpenAL Soft's loopback device exactly the samples of each
// frame's real time; in a window it plays on the default device, or on the loopback device (with
// one warning) when there is no sound card.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_object.h"

namespace platform {

// A clip's samples read a piece at a time, for a long clip kept compressed: interleaved 16-bit
// frames of the clip's channels. Used on one thread at a time.
class SampleStream {
public:
    virtual ~SampleStream() = default;
    // Up to `frames` frames into `out`; fewer only at the end, or where the file is damaged (from
    // there on nothing more is read).
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    // The next read starts at `frame`; false when the stream cannot go there.
    virtual bool seek(std::size_t frame) = 0;
};

// A sound: 16-bit samples, mono or stereo, shared by every channel that plays it.
class AudioClip {
public:
    // Gives the interleaved samples of a clip whose decoding was put off; what went wrong is added
    // to `warnings` (the decoding may run on a worker thread, which must not log).
    using Decoder = std::function<std::vector<std::int16_t>(std::vector<std::string>& warnings)>;

    // `samples` are interleaved frames of `channels` (1 or 2) samples each.
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);
    // A clip of known length decoded on the first samples() call, so a long track costs nothing
    // until it is played. The decoded samples are cut or padded with silence to `frames`, so the
    // length never changes under a channel that is playing it. Audio runs on the main thread;
    // with Audio::setDecodeAhead on, the decoding starts at once on a worker thread instead.
    AudioClip(std::string name, std::size_t frames, int channels, int frequency, Decoder decode);
    // Opens a new reader of the clip's samples from its start; null when it cannot (told in the log).
    using StreamOpener = std::function<std::unique_ptr<SampleStream>()>;
    // A long clip kept compressed: the output decodes it a piece at a time as it plays, so it
    // never costs its whole decoded length in memory, nor a wait for the whole decoding.
    AudioClip(std::string name, std::size_t frames, int channels, int frequency, StreamOpener open);
    ~AudioClip();

    const std::string& name() const { return name_; }  // the file name without extension
    float length() const;                              // seconds
    int frequency() const { return frequency_; }       // frames per second
    int channels() const { return channels_; }
    std::size_t frames() const { return frames_; }
    // Every sample, decoded whole on the first call (a streamed clip too: its pieces read end to end).
    const std::vector<std::int16_t>& samples() const;

    bool streamed() const { return static_cast<bool>(openStream_); }
    // A reader from the clip's start; null for a clip that is not streamed or a file gone bad.
    std::unique_ptr<SampleStream> openStream() const;

private:
    struct Decoding;  // the decoding under way on a worker thread
    std::string name_;
    mutable std::vector<std::int16_t> samples_;
    mutable Decoder decode_;  // empty once decoded or handed to the worker
    mutable std::unique_ptr<Decoding> decoding_;
    StreamOpener openStream_;
    int channels_;
    int frequency_;
    std::size_t frames_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// What the audio output did so far (tests and the driver read it).
struct AudioOutputInfo {
    std::string device;          // "loopback", the sound card's name, or empty without a module
    bool loopback = false;
    long long framesMixed = 0;   // loopback only: sample frames rendered since it opened
    float lastPeak = 0;          // loopback only: loudest sample of the last frame, 0..1
};

class Audio {
public:
    // Cached loading from the resources root. A missing or unreadable file logs one warning and
    // yields a null clip, which every channel operation accepts (and stays silent with).
    static AudioClipPtr sound(const std::string& key);    // Sounds/<key>.wav
    static AudioClipPtr music(const std::string& track);  // Music/<track>.ogg
    // A path relative to the resources root (with its extension), or an absolute path.
    static AudioClipPtr load(const std::string& path);
    // Every clip of a folder of the resources, keyed by file name without extension.
    static std::map<std::string, AudioClipPtr> loadAll(const std::string& folder);
    // Reads any file libsndfile knows (WAV, OGG, ...), uncached; null and a warning on failure.
    static AudioClipPtr loadFile(const std::string& path);

    // Long clips whose decoding is put off start decoding on a worker thread as soon as they are
    // listed, so their first play never waits (a window turns this on; headless runs don't).
    static void setDecodeAhead(bool on);
    static bool decodeAhead();

    // The pictures' root (Resources::root(): the generated content, or --resources DIR) unless
    // set here; an empty root follows the pictures' again.
    static void setResourcesRoot(std::string root);
    static std::string resourcesRoot();
    static void clearCache();

    static AudioOutputInfo output();

    // Loopback only: every block the mix renders, `frames` interleaved stereo float frames at
    // `frequency`, is also handed to the tap, so a test can record what a run sounded like.
    // An empty tap removes it.
    using MixTap = std::function<void(const float* samples, int frames, int frequency)>;
    static void setMixTap(MixTap tap);
};

namespace detail {
struct AudioAccess;  // the audio module's door to the channels' voices

// One sound in progress on a channel: the channel's clip or one of its one-shots.
struct AudioVoice {
    std::uint64_t id = 0;    // unique for the whole run
    AudioClipPtr clip;
    double time = 0;         // seconds into the clip
    float pitch = 1;         // the clip: the channel's pitch; a one-shot: the pitch it started with
    float volumeScale = 1;   // one-shots: the scale they were given; the clip: 1
    bool loop = false;
    std::uint64_t seeks = 0; // bumped when the game moves the time of a playing clip
};
}  // namespace detail

// One audio channel of the game (a separate source with its own clip, pitch and volume).
class AudioChannel : public Component {
public:
    static constexpr float kMaxPitch = 3;
    static constexpr std::size_t kMaxOneShots = 7;  // the oldest one-shot is cut beyond this

    AudioChannel();
    ~AudioChannel() override;

    AudioClipPtr clip() const { return clip_; }
    // A different clip stops the channel's clip (not its one-shots) and rewinds the time to 0.
    void setClip(AudioClipPtr clip);

    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // 0..3; applies at once to the clip, to later one-shots only
    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1; applies at once to the clip and every one-shot
    bool loop() const { return loop_; }
    void setLoop(bool loop);

    // Seconds into the clip: where it plays now, or where the next play() starts. A time past
    // the clip's end wraps round when the channel loops and stops the clip otherwise.
    float time() const;
    void setTime(float seconds);

    // Starts the clip at time(); restarts it from 0 when it already plays; resumes a paused
    // channel where it was.
    void play();
    // Silences the clip and every one-shot; the time goes back to 0.
    void stop();
    // Holds the clip and the one-shots where they are (one-shots started meanwhile wait too).
    void pause();
    void unPause();
    void resume() { unPause(); }

    // The clip or a one-shot is sounding (a one-shot at volume 0 counts); false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    bool clipPlaying() const { return main_.has_value() && !paused_; }
    std::size_t oneShotCount() const { return oneShots_.size(); }

    // Plays `clip` once over whatever the channel plays, at the channel's pitch of this moment
    // and at volume × volumeScale (no upper bound: the game boosts some cries).
    void playOneShot(AudioClipPtr clip, float volumeScale = 1);

protected:
    void onAdded() override;
    void onActiveInHierarchyChanged(bool active) override;
    void onBeforeFree() override;

private:
    friend struct detail::AudioAccess;
    void advance(double realSeconds);
    bool refuseInactive(const char* operation) const;
    double wrapTime(double t) const;
    void forgetIfSilent();

    AudioClipPtr clip_;
    float pitch_ = 1;
    float volume_ = 1;
    bool loop_ = false;
    double startTime_ = 0;  // time of the next play() while the clip is not playing
    bool paused_ = false;
    std::optional<detail::AudioVoice> main_;  // in place: starting a clip asks the heap for nothing
    std::vector<detail::AudioVoice> oneShots_;
    bool registered_ = false;
};

}  // namespace platform
