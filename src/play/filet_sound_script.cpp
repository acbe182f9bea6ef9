/*
 * Plays the chain sound when the other object of a collision is tagged "Head".
 */
#include "play/filet_sound_script.h"

#include "audio/sounds_control.h"

void FiletSoundScript::onCollisionEnter(const platform::Collision& collision) {
    if (!collision.other || !collision.other->compareTag("Head")) return;
    if (SoundsControl::instance) SoundsControl::instance->playChaineSound();
}
