/*
 * Cross-fades a second background over the stage one. activation() and desactivation() only set
 * the direction in `marche` and pass the change on to the scenery; fixedUpdate() then moves the
 * alpha a step at a time. The renderer's enabled flag doubles as the "still working" flag.
 */
#include "play/fond_disco_script.h"

#include "platform/render.h"
#include "platform/resources.h"
#include "scenery/decors_script.h"
#include "state/variables.h"

namespace {
constexpr float kFade = 0.02f;  // per physics step: a full fade takes 50 steps
}

void FondDiscoScript::awake() {
    if (!spriteRenderer) spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    if (!spriteRenderer) return;
    // Stage 3 stands in when there is no Variables.
    const int stage = Variables::instance ? Variables::instance->quelleDeco : 3;
    spriteRenderer->setSprite(platform::Resources::load("Fonds/Fond" + std::to_string(stage) + "/2"));
    spriteRenderer->setAlpha(0);
    spriteRenderer->setEnabled(false);
}

void FondDiscoScript::activation() {
    if (spriteRenderer) {
        spriteRenderer->setAlpha(0);
        spriteRenderer->setEnabled(true);
    }
    marche = true;
    if (decorsScript) decorsScript->activationDisco();
}

void FondDiscoScript::desactivation() {
    marche = false;
    // Back on before the fade-out begins, or the thinning picture would have nothing behind it.
    if (SpriteRendererFondPrincipal) SpriteRendererFondPrincipal->setEnabled(true);
    if (decorsScript) decorsScript->desactivationDisco();
}

void FondDiscoScript::fixedUpdate() {
    if (!spriteRenderer || !spriteRenderer->enabled()) return;  // faded out and off: nothing to do
    const float alpha = spriteRenderer->color().a;
    if (marche) {
        if (alpha + kFade >= 1) {
            spriteRenderer->setAlpha(1);
            // Fully opaque now, so the stage background need not be drawn.
            if (SpriteRendererFondPrincipal) SpriteRendererFondPrincipal->setEnabled(false);
        } else {
            spriteRenderer->setAlpha(alpha + kFade);
        }
    } else if (alpha - kFade <= 0) {
        spriteRenderer->setAlpha(0);
        // Switching off ends the work: later steps return at the top until activation().
        spriteRenderer->setEnabled(false);
    } else {
        spriteRenderer->setAlpha(alpha - kFade);
    }
}
