/*
 * Plays the metal sound when the other side of a collision carries the Head tag.
 */
#include "play/panneau_script.h"

#include "audio/sounds_control.h"

void PanneauScript::onCollisionEnter(const platform::Collision& collision) {
    if (!collision.other || !collision.other->compareTag("Head")) return;
    if (SoundsControl::instance) SoundsControl::instance->playMetalSound();
}
