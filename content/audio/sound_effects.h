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
};

// All clips, in a fixed order. Each generator seeds its own noise from the key.
const std::vector<SoundEffect>& soundEffects();

// The finished clip for one effect: rumble removed, edges faded, peak at -3 dBFS.
Buffer renderSoundEffect(const SoundEffect& effect);

}  // namespace audio
