// Records what the loopback device mixes (the engine's audio tap) and writes it as a WAV file,
// so a test can check where a run is loud or silent and a person can listen to it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/wav_recorder.h"
#include "platform/audio.h"

namespace audio_players_tests {

class LoopbackRecording {
public:
    static constexpr int kChannels = 2;

    LoopbackRecording() {
        platform::Audio::setMixTap([this](const float* samples, int frames, int frequency) {
            frequency_ = frequency;
            samples_.insert(samples_.end(), samples, samples + static_cast<std::ptrdiff_t>(frames) * kChannels);
        });
    }
    ~LoopbackRecording() { platform::Audio::setMixTap({}); }
    LoopbackRecording(const LoopbackRecording&) = delete;
    LoopbackRecording& operator=(const LoopbackRecording&) = delete;

    int frequency() const { return frequency_; }
    long long frames() const { return static_cast<long long>(samples_.size()) / kChannels; }
    double seconds() const { return frequency_ > 0 ? static_cast<double>(frames()) / frequency_ : 0; }

    // Loudest sample between two times in seconds from the start of the recording.
    float peak(double from, double to) const {
        float peak = 0;
        for (std::size_t i = index(from); i < index(to); ++i) peak = std::max(peak, std::abs(samples_[i]));
        return peak;
    }

    // 16-bit PCM stereo; samples past full scale would wrap, so they are held at it.
    bool writeWav(const std::string& path) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        app::WavRecorder::writeHeader(out, frequency_, static_cast<std::uint32_t>(samples_.size() * 2));
        for (float s : samples_) put(out, static_cast<std::uint16_t>(app::WavRecorder::toPcm(s)), 2);
        return static_cast<bool>(out);
    }

private:
    std::size_t index(double seconds) const {
        const auto i = static_cast<long long>(std::llround(std::max(0.0, seconds) * frequency_)) * kChannels;
        return static_cast<std::size_t>(std::min<long long>(i, static_cast<long long>(samples_.size())));
    }
    static void put(std::ofstream& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }

    std::vector<float> samples_;
    int frequency_ = 0;
};

}  // namespace audio_players_tests
