// Reads a sound file (WAV, OGG and whatever else libsndfile reads) as an AudioClip.
#pragma once

#include <string>

#include "platform/audio.h"

namespace platform {

class SoundFile {
public:
    // Null and a warning naming the file when it cannot be read. More than two channels are
    // mixed down to mono (the game only plays mono and stereo).
    static AudioClipPtr read(const std::string& path);
};

}  // namespace platform
