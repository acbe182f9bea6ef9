#pragma once
// Every sound effect clip the game plays, by the key it is played under.
#include <functional>
#include <string>
#include <vector>

#include "audio/dsp.h"

namespace audio {

struct SoundEffect {
    std::string key;
    std::function<Buffer()> make;
    double peakDb = -3.0;  // steady tones sit lower so they do not sound louder than the hits
};

// All clips, in a fixed order. Each generator seeds its own noise from the key.
const std::vector<SoundEffect>& soundEffects();

// The finished clip for one effect: rumble removed, edges faded, peak at its level.
Buffer renderSoundEffect(const SoundEffect& effect);

}  // namespace audio
