// Small sounds written by the tests themselves: 16-bit PCM WAV files of a sine tone.
#pragma once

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

}  // namespace audio_tests
