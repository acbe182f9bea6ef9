/*
 * Gives a weapon card its face: waking loads both carte pictures from the weapon's folder and
 * shows the one ending in 0. The update switches to the other once the weapon's price is 0.
 */
#include "menu/cartes_weapons_script.h"

#include <string>

#include "menu/card_picture.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "state/variables.h"

void CartesWeaponsScript::awake() {
    image = gameObject().getComponent<platform::Image>();
    if (!Variables::instance) return;
    const std::string folder = "Weapons/" + Variables::instance->getStringWeapon(quelle) + "/carte";
    spriteOwned = platform::Resources::load(folder + "1");
    if (image) image->setSprite(platform::Resources::load(folder + "0"));
}

void CartesWeaponsScript::update() {
    card_picture::showOwnedOnce(image, spriteOwned, Variables::instance && Variables::instance->getWeaponPrice(quelle) == 0);
}
