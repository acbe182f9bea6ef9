// More than two channels, mixed down to mono: the game only plays mono and stereo clips.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

inline std::vector<std::int16_t> mixToMono(const std::vector<std::int16_t>& samples, int channels) {
    std::vector<std::int16_t> mono(samples.size() / static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < mono.size(); ++f) {
        long sum = 0;
        for (int c = 0; c < channels; ++c) sum += samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        mono[f] = static_cast<std::int16_t>(sum / channels);
    }
    return mono;
}

}  // namespace platform
