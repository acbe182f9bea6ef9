// The audio module's view of the channels: their voices, volume and pause, and the clock step.
// Backend only; game code uses platform/audio.h.
#pragma once

#include <vector>

#include "platform/audio.h"

namespace platform {
class Engine;

namespace detail {

struct AudioAccess {
    // The engine's live channels into `out` (cleared first; its storage is reused).
    static void channelsOf(const Engine& engine, std::vector<AudioChannel*>& out);
    static void advance(AudioChannel& channel, double realSeconds);
    static bool paused(const AudioChannel& channel);
    static float volume(const AudioChannel& channel);
    static const AudioVoice* clipVoice(const AudioChannel& channel);  // null when the clip is silent
    static const std::vector<AudioVoice>& oneShots(const AudioChannel& channel);
    static void setOutput(const AudioOutputInfo& info);
    static const Audio::MixTap& mixTap();
};

}  // namespace detail
}  // namespace platform
