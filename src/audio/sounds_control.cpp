/*
 * Turns gameplay and interface events into one-shot sounds on separate channels, keeping one
 * instance across scene loads. Each public play method picks a clip name, a channel and a volume
 * factor, and most set the channel's pitch first. They all end in play(), which traces the
 * request, finds the clip in the map built by awake() and caps the volume. Pitch belongs to the
 * channel, so methods sharing one set it again before playing.
 */
#include "audio/sounds_control.h"

#include <algorithm>

#include "platform/random.h"
#include "play/game_control.h"
#include "rewards/ads_control.h"
#include "state/variables.h"

using platform::Random;

SoundsControl* SoundsControl::instance = nullptr;

namespace {
// Any engine speed other than 1 counts, and without a match the answer is no.
bool slowMotion() { return GameControl::instance && GameControl::instance->vitesseMoteur != 1; }
bool videoOnScreen() { return AdsControl::instance && AdsControl::instance->adsVisible; }
// A marker, not a pitch: setGamePitch takes any negative value as a request for a random one.
constexpr float kRandomPitch = -1;
constexpr float kMaxVolumeScale = 1;  // OpenAL's default highest source gain
}  // namespace

void SoundsControl::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    audioClips.clear();
    for (const auto& clip : sounds)
        if (clip) audioClips[clip->name()] = clip;
    if (Variables::instance && !Variables::instance->sounds) volume = 0;
    engine().dontDestroyOnLoad(gameObject());
}

void SoundsControl::onDestroy() {
    if (instance == this) instance = nullptr;
}

// The trace comes before the lookups, so a request is recorded even when no clip or channel
// exists. At volume 1 a factor of 5 is held at 1 and 0.65 passes unchanged; at volume 0 the result
// is 0 for every factor.
void SoundsControl::play(platform::AudioChannel* channel, const std::string& key, float factor) {
    platform::Trace::event("sound", {{"key", key}});
    const auto it = audioClips.find(key);
    if (it == audioClips.end()) {
        platform::logWarningOnce("no sound clip \"" + key + "\"");
        return;
    }
    if (!channel) return;
    // The boosted cries and the plane would pass unit gain and clip: the clips are loud already.
    channel->playOneShot(it->second, std::min(volume * factor, kMaxVolumeScale));
}

void SoundsControl::setGamePitch(platform::AudioChannel* channel, float normal) {
    if (!channel) return;
    if (slowMotion()) channel->setPitch(0.6f);
    else channel->setPitch(normal < 0 ? Random::range(0.9f, 1.11f) : normal);
}

void SoundsControl::playClickSound() { playInterface("click", 1); }

void SoundsControl::playValidationSound() { playInterface("tada", 1); }

void SoundsControl::playCoinsSound() { playInterface("coins", 1); }

void SoundsControl::playWrongSound() { playInterface("wrong", 1); }

void SoundsControl::playPlane() { playInterface("plane", 3); }

// Interface sounds share the coin channel and always play at their own pitch.
void SoundsControl::playInterface(const std::string& key, float factor) {
    // playCoinSound may have left this shared channel at 0.6 in slow motion.
    if (sourceCoin) sourceCoin->setPitch(1);
    play(sourceCoin, key, factor);
}

void SoundsControl::playBipSound() {
    setGamePitch(sourceBip, 1);
    play(sourceBip, "bip", 1);
}

void SoundsControl::playCoinSound() {
    setGamePitch(sourceCoin, 1);
    play(sourceCoin, "coin", 1);
}

void SoundsControl::playWeaponSound() {
    const auto* vars = Variables::instance;
    // Without the state object the name matches neither sabre, so the plain sweep is heard.
    const std::string weapon = vars ? vars->getStringWeapon(vars->quelleWeapon) : std::string();
    setGamePitch(sourceWeapon, kRandomPitch);
    play(sourceWeapon, weapon == "SabreLaser" || weapon == "SabreLaserR" ? "sabreLaser" : "sweep", 1);
}

void SoundsControl::playBamSound() {
    setGamePitch(sourceWeapon, kRandomPitch);
    play(sourceWeapon, "bam", 1);
}

void SoundsControl::playSolSound() {
    setGamePitch(source, kRandomPitch);
    play(source, "sol", 0.65f);
}

void SoundsControl::playMetalSound() {
    setGamePitch(source, kRandomPitch);
    play(source, "metal", 0.75f);
}

void SoundsControl::playChaineSound() {
    setGamePitch(source, kRandomPitch);
    play(source, "chaine", 0.75f);
}

// The upper bound is excluded: "am0" to "am3" for a male character, "af0" to "af2" otherwise,
// including when there is no state object.
void SoundsControl::playMortSound() {
    const bool male = Variables::instance && Variables::instance->getCharacterMasculin();
    const std::string key = male ? "am" + std::to_string(Random::range(0, 4)) : "af" + std::to_string(Random::range(0, 3));
    play(sourcePerso, key, 5);
}

void SoundsControl::playInnocentSound(bool isGirl) {
    const std::string key = isGirl ? "if" + std::to_string(Random::range(0, 3)) : "im" + std::to_string(Random::range(0, 4));
    play(sourcePerso, key, 5);
}

void SoundsControl::playRapideSound() {
    if (videoOnScreen()) return;
    if (sourceRapide) sourceRapide->setPitch(slowMotion() ? 0.6f : 1.0f);
    play(sourceRapide, "rapide", 1);
}

void SoundsControl::stopRapideSound() {
    if (sourceRapide) sourceRapide->stop();
}

// One request in five groans, never the same groan twice running.
void SoundsControl::playZombSound() {
    if (Random::range(0, 5) != 0 || pause || videoOnScreen()) return;
    // Draws again until the number differs from the last groan; four choices with one barred
    // always leave three. As `ancienZomb` starts at 0, the first groan is never "zomb0".
    do quelZomb = Random::range(0, 4);
    while (quelZomb == ancienZomb);
    ancienZomb = quelZomb;
    setGamePitch(sourceZomb, 1);
    play(sourceZomb, "zomb" + std::to_string(quelZomb), 1);
}

void SoundsControl::playScratchSound() { play(sourceScratch, "scratch", 1); }
