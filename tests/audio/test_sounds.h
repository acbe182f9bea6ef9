// Small sounds written by the tests themselves: 16-bit PCM WAV files of a sine tone, Ogg Vorbis
// files like the music, and what libsndfile decodes from a file in one go.
#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace audio_tests {

inline std::vector<std::int16_t> sineSamples(double seconds, int frequency, int channels, double amplitude,
                                             double tone = 441) {
    const auto frames = static_cast<std::size_t>(std::llround(seconds * frequency));
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        const double v = amplitude * std::sin(2 * M_PI * tone * static_cast<double>(f) / frequency);
        for (int c = 0; c < channels; ++c)
            samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(v * 32767));
    }
    return samples;
}

inline void writeLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

inline void writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int frequency, int channels) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    writeLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    writeLe(out, 16, 4);
    writeLe(out, 1, 2);  // PCM
    writeLe(out, static_cast<std::uint32_t>(channels), 2);
    writeLe(out, static_cast<std::uint32_t>(frequency), 4);
    writeLe(out, static_cast<std::uint32_t>(frequency * channels * 2), 4);
    writeLe(out, static_cast<std::uint32_t>(channels * 2), 2);
    writeLe(out, 16, 2);
    out.write("data", 4);
    writeLe(out, dataBytes, 4);
    for (std::int16_t s : samples) writeLe(out, static_cast<std::uint16_t>(s), 2);
}

inline void writeSine(const std::string& path, double seconds, int frequency = 44100, int channels = 1,
                      double amplitude = 0.2) {
    writeWav(path, sineSamples(seconds, frequency, channels, amplitude), frequency, channels);
}

// An Ogg Vorbis file (lossy: it decodes close to, not exactly as, the samples given).
inline bool writeVorbis(const std::string& path, const std::vector<std::int16_t>& samples, int frequency, int channels) {
    SF_INFO info{};
    info.samplerate = frequency;
    info.channels = channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels)));
    return sf_close(file) == 0;
}

// The whole file decoded in one read as floats, rounded to 16 bits and held at full scale.
inline std::vector<std::int16_t> wholeDecode(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return {};
    std::vector<float> floats(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    floats.resize(static_cast<std::size_t>(sf_readf_float(file, floats.data(), info.frames)) *
                  static_cast<std::size_t>(info.channels));
    sf_close(file);
    std::vector<std::int16_t> samples(floats.size());
    std::transform(floats.begin(), floats.end(), samples.begin(), [](float v) {
        return static_cast<std::int16_t>(std::clamp(std::lrint(v * 32767.0f), -32768L, 32767L));
    });
    return samples;
}

}  // namespace audio_tests
