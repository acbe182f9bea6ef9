#pragma once
// The voiced clips: death cries of the player's character ("am0".."am3", "af0".."af2"),
// innocents' cries ("if0".."if2", "im0".."im3") and zombie groans ("zomb0".."zomb3").
#include <string>
#include <vector>

#include "audio/dsp.h"

namespace audio {

// The keys of every voiced clip, in a fixed order.
const std::vector<std::string>& cryKeys();

// The raw (unnormalised) clip for one of cryKeys(); throws std::invalid_argument for other keys.
Buffer makeCry(const std::string& key);

}  // namespace audio
