// Boots the engine headless (loopback audio) with the two audio players built by their scene
// helper, on short clips made here: every sound key of the game and the five music tracks.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "audio/music_player.h"
#include "audio/sounds_control.h"
#include "platform/audio.h"
#include "platform/openal/audio_access.h"
#include "play/game_control.h"
#include "scenes/audio_objects.h"
#include "scenes/variables_object.h"
#include "state/variables.h"
#include "support/game_fixture.h"

namespace audio_players_tests {

using platform::AudioChannel;
using platform::AudioClip;
using platform::AudioClipPtr;
using platform::Trace;

// A quiet tone: `channels` interleaved, 8 kHz (small, and plenty for timing).
inline AudioClipPtr tone(const std::string& name, double seconds, int channels = 1) {
    constexpr int kRate = 8000;
    const auto frames = static_cast<std::size_t>(std::llround(seconds * kRate));
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(6000 * std::sin(0.3 * static_cast<double>(i / channels)));
    return std::make_shared<AudioClip>(name, std::move(samples), channels, kRate);
}

inline std::vector<AudioClipPtr> allSounds(double seconds = 0.5) {
    std::vector<AudioClipPtr> clips;
    for (const char* key : {"click", "tada", "coins", "wrong", "plane", "coin", "scratch", "sweep", "sabreLaser", "bam",
                            "sol", "metal", "chaine", "rapide", "bip", "am0", "am1", "am2", "am3", "af0", "af1",
                            "af2", "if0", "if1", "if2", "im0", "im1", "im2", "im3", "zomb0", "zomb1", "zomb2", "zomb3"})
        clips.push_back(tone(key, seconds));
    return clips;
}

// Tracks "0"–"2" last 30, 31 and 10 s; disco and slow motion 20 s.
inline std::vector<AudioClipPtr> allTracks() {
    return {tone("0", 30, 2), tone("1", 31, 2), tone("2", 10, 2), tone("10", 20, 2), tone("11", 20, 2)};
}

inline std::vector<std::string> keysOf(const char* event) {
    std::vector<std::string> keys;
    for (const auto& e : Trace::recorded(event)) keys.push_back(e["key"].get<std::string>());
    return keys;
}

inline const platform::detail::AudioVoice* lastOneShot(const AudioChannel& channel) {
    const auto& shots = platform::detail::AudioAccess::oneShots(channel);
    return shots.empty() ? nullptr : &shots.back();
}

// Slow motion as the match controller shows it: its engine speed away from exactly 1. A
// controller of our own, outside any scene, so nothing else of the match runs.
class SlowMotion {
public:
    explicit SlowMotion(float speed) : previous_(GameControl::instance) {
        controller_.vitesseMoteur = speed;
        GameControl::instance = &controller_;
    }
    ~SlowMotion() { GameControl::instance = previous_; }
    SlowMotion(const SlowMotion&) = delete;
    SlowMotion& operator=(const SlowMotion&) = delete;

private:
    GameControl controller_;
    GameControl* previous_;
};

class AudioPlayersFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.buildDeferred([&] { scenes::addVariablesObject(engine); });  // awake at once
        ASSERT_NE(Variables::instance, nullptr);
    }

    // The players as a scene layout builds them; the settings are read as they wake.
    void addPlayers(std::vector<AudioClipPtr> sounds = allSounds(), std::vector<AudioClipPtr> musics = allTracks()) {
        scenes::addAudioObjects(engine, std::move(sounds), std::move(musics));
        ASSERT_NE(SoundsControl::instance, nullptr);
        ASSERT_NE(MusicPlayer::instance, nullptr);
    }

    SoundsControl& sounds() { return *SoundsControl::instance; }
    MusicPlayer& music() { return *MusicPlayer::instance; }

    std::vector<AudioChannel*> soundChannels() {
        auto& s = sounds();
        return {s.source, s.sourcePerso, s.sourceBip, s.sourceRapide, s.sourceZomb, s.sourceWeapon, s.sourceCoin,
                s.sourceScratch};
    }
};

}  // namespace audio_players_tests
