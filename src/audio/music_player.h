// The music player: one instance for the whole run of the application. Normal tracks "0"–"2", the
// disco track "10" and the slow-motion track "11", with a record scratch between them; the normal
// music resumes at `position`. Every track start is traced as "music" {key}.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"

class MusicPlayer : public platform::Behaviour {
public:
    static MusicPlayer* instance;

    std::vector<platform::AudioClipPtr> musics;
    platform::AudioChannel* source = nullptr;
    std::map<std::string, platform::AudioClipPtr> audioClips;
    float volume = 1;
    float position = 0;  // resume time of the normal music

    void awake() override;
    void start() override;  // the first track, from its beginning
    void onDestroy() override;

    void playDisco();
    void playRalenti();
    void playNormal();
    // Before the game scene reloads: a disco or slow-motion track gives way to track "0".
    void restart();
    // A rewarded video opens / closes: the track holds and goes on from the same time.
    void pauseMusic();
    void playMusic();
    // The music setting: volume 1 or 0 at once; the track goes on silently when off.
    void jouerMusic(bool joue);

private:
    void playTrack(const std::string& key, float time, float volumeFactor);
    bool loaded(const std::string& key) const;
    bool normalTrackLoaded() const;
    void scratch();
};
