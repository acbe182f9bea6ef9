/*
 * Gives a weapon card its background: waking loads both carteFond pictures from the weapon's
 * folder and shows the one ending in 0. The update switches to the other once the weapon's price
 * is 0.
 */
#include "menu/cartes_weapon_fond_script.h"

#include <string>

#include "menu/card_picture.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "state/variables.h"

void CartesWeaponFondScript::awake() {
    image = gameObject().getComponent<platform::Image>();
    if (!Variables::instance) return;
    const std::string folder = "Weapons/" + Variables::instance->getStringWeapon(quelle) + "/carteFond";
    spriteOwned = platform::Resources::load(folder + "1");
    if (image) image->setSprite(platform::Resources::load(folder + "0"));
}

void CartesWeaponFondScript::update() {
    card_picture::showOwnedOnce(image, spriteOwned, Variables::instance && Variables::instance->getWeaponPrice(quelle) == 0);
}
