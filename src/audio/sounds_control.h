// The sound-effect player: one instance for the whole run of the application. Every play is a
// one-shot on its channel at volume × the sound's factor, held at unit gain; gameplay sounds drop
// to pitch 0.6 in slow motion. Every play is traced as "sound" {key}.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"

class SoundsControl : public platform::Behaviour {
public:
    static SoundsControl* instance;

    float volume = 1;
    platform::AudioChannel* source = nullptr;        // ground, hoop and net
    platform::AudioChannel* sourcePerso = nullptr;   // cries
    platform::AudioChannel* sourceBip = nullptr;
    platform::AudioChannel* sourceRapide = nullptr;  // the fast zombie's siren
    platform::AudioChannel* sourceZomb = nullptr;    // groans
    platform::AudioChannel* sourceWeapon = nullptr;  // swings and hits
    platform::AudioChannel* sourceCoin = nullptr;    // coins and interface
    platform::AudioChannel* sourceScratch = nullptr;
    std::vector<platform::AudioClipPtr> sounds;
    std::map<std::string, platform::AudioClipPtr> audioClips;
    int quelZomb = 0;
    int ancienZomb = 0;
    bool pause = false;

    void awake() override;
    void onDestroy() override;

    void playClickSound();
    void playValidationSound();
    void playCoinsSound();
    void playWrongSound();
    void playPlane();
    void playBipSound();
    void playCoinSound();
    void playWeaponSound();
    void playBamSound();
    void playSolSound();
    void playMetalSound();
    void playChaineSound();
    void playMortSound();
    void playInnocentSound(bool isGirl);
    void playRapideSound();
    void stopRapideSound();
    void playZombSound();
    void playScratchSound();

    // A rewarded video covers the screen / is gone: only the groans wait for it.
    void pauseSounds() { pause = true; }
    void playSounds() { pause = false; }
    // The sounds setting: every later play at volume 1 when on, 0 when off; nothing is stopped.
    void jouerSounds(bool joue) { volume = joue ? 1.0f : 0.0f; }

private:
    void play(platform::AudioChannel* channel, const std::string& key, float factor);
    void playInterface(const std::string& key, float factor);
    // Pitch 0.6 in slow motion, else `normal` (a random 0.9–1.11 when negative).
    void setGamePitch(platform::AudioChannel* channel, float normal);
};
