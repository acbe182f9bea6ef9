/*
 * Plays the floor sound on each collision, whatever the other body is.
 */
#include "play/sol_script.h"

#include "audio/sounds_control.h"

void SolScript::onCollisionEnter(const platform::Collision&) {
    if (SoundsControl::instance) SoundsControl::instance->playSolSound();
}
