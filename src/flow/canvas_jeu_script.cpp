/*
 * Fires the overlay's opening triggers, looking the animator up at each call; without one, nothing
 * happens.
 */
#include "flow/canvas_jeu_script.h"

#include "platform/animation.h"

void CanvasJeuScript::trigger(const char* name) {
    animator = gameObject().getComponent<platform::Animator>();
    if (animator) animator->setTrigger(name);
}

void CanvasJeuScript::envoi() { trigger("envoiCanvasJeu"); }
void CanvasJeuScript::pret() { trigger("pretCanvasJeu"); }
