/*
 * Fades the slow-motion background in and out and switches the scenery and music with it.
 * GameControl calls activation() when a brain strike slows the game and desactivation() from
 * finCerveau(). Both set `marche`, and fixedUpdate() moves the alpha towards 1 or 0 until it lands
 * there.
 */
#include "play/fond_ralenti_script.h"

#include "audio/music_player.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "scenery/decors_script.h"
#include "state/variables.h"

namespace {
// Per physics step, so a full fade takes about 50 steps.
constexpr float kFade = 0.02f;
}

void FondRalentiScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    const int stage = Variables::instance ? Variables::instance->quelleDeco : 3;
    if (!spriteRenderer) return;
    spriteRenderer->setSprite(platform::Resources::load("Fonds/Fond" + std::to_string(stage) + "/1"));
    spriteRenderer->setAlpha(0);
    spriteRenderer->setEnabled(false);
}

void FondRalentiScript::activation() {
    if (spriteRenderer) {
        // Starts from clear even if an earlier fade-out has not finished.
        spriteRenderer->setAlpha(0);
        spriteRenderer->setEnabled(true);
    }
    marche = true;
    if (decorsScript) decorsScript->activationRalenti();
    if (MusicPlayer::instance) MusicPlayer::instance->playRalenti();
    platform::Trace::event("slowmo", {{"on", true}});
}

void FondRalentiScript::desactivation() {
    marche = false;
    // The stage background must be visible again before this one starts to thin out.
    if (SpriteRendererFondPrincipal) SpriteRendererFondPrincipal->setEnabled(true);
    if (decorsScript) decorsScript->descativationRalenti();
    if (MusicPlayer::instance) MusicPlayer::instance->playNormal();
    platform::Trace::event("slowmo", {{"on", false}});
}

void FondRalentiScript::fixedUpdate() {
    // Off means the last fade-out is complete, so there is nothing to move.
    if (!spriteRenderer || !spriteRenderer->enabled()) return;
    const float alpha = spriteRenderer->color().a;
    if (marche) {
        if (alpha + kFade >= 1) {
            spriteRenderer->setAlpha(1);
            if (SpriteRendererFondPrincipal) SpriteRendererFondPrincipal->setEnabled(false);
        } else {
            spriteRenderer->setAlpha(alpha + kFade);
        }
    } else if (alpha - kFade <= 0) {
        spriteRenderer->setAlpha(0);
        spriteRenderer->setEnabled(false);
    } else {
        spriteRenderer->setAlpha(alpha - kFade);
    }
}
