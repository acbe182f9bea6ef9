// The two audio players: every scene layout adds them, after the state object (they read its
// sound and music settings when they wake). The first of each survives every scene load; the
// copies that later scenes add discard themselves as they wake.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"

namespace scenes {

// "SoundsControl" with one child object per channel, and "MusicPlayer" with its own looping
// channel; their clips are every file of "Sounds/" and "Music/" under the resources root.
void addAudioObjects(platform::Engine& engine);
// The same objects with the clips given (tests use short clips of their own).
void addAudioObjects(platform::Engine& engine, std::vector<platform::AudioClipPtr> sounds,
                     std::vector<platform::AudioClipPtr> musics);

}  // namespace scenes
