/*
 * Plays one music track at a time on a single audio channel, and keeps its object across scene
 * loads. Track changes go through playTrack, which finds the clip by name and restarts the channel
 * with it. Which track is loaded is read back from the channel's clip, while `position` carries a
 * resume time from one change to the next. awake() has to fill the clip map and find the channel
 * before a track can sound.
 */
#include "audio/music_player.h"

#include <cmath>

#include "audio/sounds_control.h"
#include "platform/random.h"
#include "state/variables.h"

using platform::Random;

MusicPlayer* MusicPlayer::instance = nullptr;

void MusicPlayer::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
    audioClips.clear();
    for (const auto& clip : musics)
        if (clip) audioClips[clip->name()] = clip;
    source = gameObject().getComponent<platform::AudioChannel>();
    if (Variables::instance && !Variables::instance->music) {
        volume = 0;
        if (source) source->setVolume(0);
    }
}

void MusicPlayer::onDestroy() {
    // A duplicate destroyed by awake() also ends here, and must not clear the pointer to the
    // surviving player.
    if (instance == this) instance = nullptr;
}

bool MusicPlayer::loaded(const std::string& key) const {
    return source && source->clip() && source->clip()->name() == key;
}

void MusicPlayer::start() {
    if (instance != this) return;  // a discarded copy stays silent
    playTrack("0", 0, 1);
}

bool MusicPlayer::normalTrackLoaded() const { return loaded("0") || loaded("1") || loaded("2"); }

void MusicPlayer::playTrack(const std::string& key, float time, float volumeFactor) {
    platform::Trace::event("music", {{"key", key}});
    if (!source) return;
    source->stop();
    const auto it = audioClips.find(key);
    if (it == audioClips.end()) {
        platform::logWarningOnce("no music track \"" + key + "\"");
        // With the clip cleared, loaded() is false for every key, so a later restart() does start
        // a track.
        source->setClip(nullptr);
        return;
    }
    source->setClip(it->second);
    // A resume time kept from a longer track comes round again, as the loop would.
    const float length = it->second->length();
    // Time 130 on a 60-second clip starts at 10; a zero length skips fmod, which would give NaN.
    source->setTime(length > 0 ? std::fmod(time, length) : 0);
    source->setVolume(volume * volumeFactor);
    source->play();
}

void MusicPlayer::playDisco() {
    scratch();
    // The time must be read before playTrack replaces the clip.
    if (loaded("0")) position = source->time();  // tracks "1" and "2" keep the older time
    playTrack("10", Random::range(0.0f, 7.0f), 0.75f);
}

void MusicPlayer::playRalenti() {
    scratch();
    if (source) position = source->time();
    playTrack("11", Random::range(0.0f, 8.0f), 0.8f);
}

void MusicPlayer::playNormal() {
    scratch();
    playTrack(std::to_string(Random::range(0, 3)), position, 1);
}

void MusicPlayer::restart() {
    if (normalTrackLoaded()) return;  // the normal music goes on across the reload
    playTrack("0", position, 1);
}

void MusicPlayer::pauseMusic() {
    if (source) source->pause();
}

void MusicPlayer::playMusic() {
    if (source) source->unPause();
}

void MusicPlayer::jouerMusic(bool joue) {
    volume = joue ? 1.0f : 0.0f;
    if (source) source->setVolume(volume);
}

void MusicPlayer::scratch() {
    if (SoundsControl::instance) SoundsControl::instance->playScratchSound();
}
