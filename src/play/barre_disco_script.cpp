/*
 * Turns points into a bar that fills smoothly and into the ready and disco flags. up() moves the
 * target scaleY; update() then brings the visible bar towards it and sets ready once it is full.
 * debutDisco() and finDisco() pass the switch on to the backdrop, ball, character, score and
 * music, skipping absent ones, and while disco is set update() leaves the bar alone.
 */
#include "play/barre_disco_script.h"

#include "audio/music_player.h"
#include "play/boule_et_facette_script.h"
#include "play/character_script.h"
#include "play/fond_disco_script.h"
#include "play/score_text_script.h"
#include "scenery/decors_script.h"
#include "state/variables.h"

namespace {
constexpr float kFillStep = 0.01f;
constexpr float kLevelStep = 30;
}  // namespace

float BarreDiscoScript::fill() const { return scaleInterne ? scaleInterne->transform().localScale().y : 0; }

void BarreDiscoScript::setFill(float f) {
    if (!scaleInterne) return;
    const platform::Vec3 s = scaleInterne->transform().localScale();
    scaleInterne->transform().setLocalScale({s.x, f, s.z});
}

void BarreDiscoScript::up(int count) {
    const float before = scaleY;
    energie += count;
    // With level 30, 15 points give 0.5; from 30 points on the target is exactly 1.
    scaleY = level > static_cast<float>(energie) ? static_cast<float>(energie) / level : 1.0f;
    // Past half way the disco is a few salvoes off: its pictures are decoded ahead meanwhile.
    constexpr float coming = DecorsScript::kDiscoComingFill;
    if (before < coming && scaleY >= coming && fondDiscoScript && fondDiscoScript->decorsScript)
        fondDiscoScript->decorsScript->discoBientot();
}

void BarreDiscoScript::update() {
    if (ready || disco) return;
    const float f = fill();
    // The bar rises by at most 0.01 per update, so filling it from empty takes about a hundred
    // updates.
    if (scaleY > f + kFillStep) setFill(f + kFillStep);
    else setFill(scaleY);
    // The exact comparison relies on the last step writing scaleY itself, which up() sets to
    // exactly 1, instead of summing steps of 0.01.
    if (fill() == 1) ready = true;
}

void BarreDiscoScript::debutDisco() {
    ready = false;
    disco = true;
    if (fondDiscoScript) fondDiscoScript->activation();
    if (bouleEtFacetteScript) bouleEtFacetteScript->activation();
    if (characterScript) characterScript->debutDisco();
    if (scoreTextScript) scoreTextScript->activationDisco();
    if (MusicPlayer::instance) MusicPlayer::instance->playDisco();
    platform::Trace::event("disco", {{"on", true}, {"level", level}, {"energie", energie}});
}

void BarreDiscoScript::finDisco() {
    ready = false;
    disco = false;
    // Points added by up() during the disco are dropped as well, since the count restarts from
    // zero.
    energie = 0;
    scaleY = 0;
    level += kLevelStep;
    setFill(0);
    if (fondDiscoScript) fondDiscoScript->desactivation();
    if (bouleEtFacetteScript) bouleEtFacetteScript->desactivation();
    if (characterScript) characterScript->finDisco();
    if (scoreTextScript) scoreTextScript->desactivationDisco();
    if (MusicPlayer::instance) MusicPlayer::instance->playNormal();
    platform::Trace::event("disco", {{"on", false}, {"level", level}, {"energie", energie}});
}

void BarreDiscoScript::setContinue() {
    if (!Variables::instance) return;
    energie = Variables::instance->energieDisco;
    level = Variables::instance->levelDisco;
    scaleY = level > 0 ? static_cast<float>(energie) / level : 0;
    setFill(scaleY < 1 ? scaleY : 1);  // more than enough still shows a full bar, not an overflowing one
    if (scaleY >= 1) ready = true;
}
