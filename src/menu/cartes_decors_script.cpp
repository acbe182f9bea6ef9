/*
 * Puts a stage card's owned sprite on its renderer once the stage's price is 0, skipping the call
 * when it already shows.
 */
#include "menu/cartes_decors_script.h"

#include "state/variables.h"

void CartesDecorsScript::awake() { spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>(); }

void CartesDecorsScript::update() {
    if (!spriteRenderer || !Variables::instance || Variables::instance->getDecoPrice(quelle) != 0) return;
    if (!(spriteRenderer->sprite() == sprite)) spriteRenderer->setSprite(sprite);
}
