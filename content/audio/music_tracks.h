#pragma once
// The five music loops, by the key the music player loads them under: "0", "1", "2" for normal
// play, "10" for the disco mode, "11" for slow motion.
#include <functional>
#include <string>
#include <vector>

namespace audio {

struct MusicTrack {
    std::string key;
    std::function<std::vector<float>()> render;  // interleaved stereo loop at -6 dBFS peak
};

const std::vector<MusicTrack>& musicTracks();

constexpr int kMusicChannels = 2;

}  // namespace audio
