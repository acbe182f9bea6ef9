// The OpenAL Soft side of the audio module: one source per sounding voice (from a shared pool),
// one buffer per clip (a streamed clip: a few pieces queued per voice, see StreamedSource), and either the default device or the loopback device, which mixes only
// when asked and so exactly as many samples as the frames advance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/openal/streamed_source.h"

namespace platform {

class OpenAlOutput {
public:
    static constexpr int kLoopbackFrequency = 44100;

    OpenAlOutput();
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // Headless: the loopback device. Otherwise the default device, or the loopback device with
    // one warning when there is none. False (with a warning) when nothing could be opened; the
    // channels then keep their state without sound. `loopbackWhenUsed`: the loopback device is
    // only made by the first sync or mix (its context is about 8 MB that a run no one listens to
    // never needs).
    bool open(bool headless, bool loopbackWhenUsed = false);
    void close();
    bool isOpen() const;
    bool loopback() const { return loopback_; }

    // Makes the sources match the channels: starts new voices, seeks, pauses, resumes, sets
    // gain and pitch, and frees the sources of voices that ended or went.
    void sync(const std::vector<AudioChannel*>& channels, bool applicationPaused);
    // Loopback only: mixes the samples of `realSeconds` more real time.
    void mix(double realSeconds);

    // Fills `info` in place (its strings keep their storage from one frame to the next).
    void describe(AudioOutputInfo& info) const;

private:
    struct VoiceSource {
        unsigned source = 0;  // 0: no source could be had, the voice stays silent
        std::uint64_t seeks = 0;
        bool playing = false;
        std::uint64_t mark = 0;
        // As last handed to the source: OpenAL recomputes a source's whole mix whenever one of
        // its properties is set, even to the same value.
        float gain = 0;
        float pitch = 1;
        bool loop = false;
        std::unique_ptr<StreamedSource> stream;  // a streamed clip's queue
    };
    void setProperties(VoiceSource& entry, float gain, float pitch, bool loop);
    void syncVoice(const detail::AudioVoice& voice, float gain, bool paused);
    void startVoice(VoiceSource& entry, const detail::AudioVoice& voice, float gain, bool paused);
    unsigned bufferFor(const AudioClipPtr& clip);
    void dropVoice(VoiceSource& entry);
    unsigned acquireSource();
    void releaseSource(unsigned source);
    bool openLoopback();
    void startLoopbackCount();  // the loopback device's name, and its mix counted from zero
    bool setUpMix();
    bool makeCurrent();
    void checkErrors(const char* what);

    struct Device;  // the OpenAL handles, kept out of this header
    std::unique_ptr<Device> al_;
    bool loopback_ = false;
    bool loopbackPending_ = false;  // chosen, made when first used
    std::string deviceName_;
    std::unordered_map<std::uint64_t, VoiceSource> voices_;
    std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, unsigned>> buffers_;
    std::vector<unsigned> freeSources_;
    std::vector<float> mixBuffer_;
    std::uint64_t syncMark_ = 0;
    double mixedSeconds_ = 0;
    long long framesMixed_ = 0;
    float lastPeak_ = 0;
};

}  // namespace platform
