/*
 * Keeps a weapon picture in step with the character preview: changeWeapon loads the weapon's
 * sprites and sets its tint, and from then on update follows the character's frame number. Both
 * end in show, which puts the current frame on the renderer. update also lifts the black tint as
 * soon as the selected weapon's price reads 0, so a purchase needs no call here.
 */
#include "menu/weapon_preview_script.h"

#include "menu/character_preview_script.h"
#include "menu/menu_control.h"
#include "platform/resources.h"
#include "state/variables.h"

namespace {

bool selectedWeaponOwned() {
    return MenuControl::instance && Variables::instance &&
           Variables::instance->getWeaponPrice(MenuControl::instance->weapClicked) == 0;
}

}  // namespace

void WeaponPreviewScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    if (Variables::instance) changeWeapon(Variables::instance->quelleWeapon);
}

void WeaponPreviewScript::changeWeapon(int quelle) {
    if (!Variables::instance) return;
    const bool silhouette = Variables::instance->isSilhouetteWeapon(quelle) && !selectedWeaponOwned();
    if (spriteRenderer) spriteRenderer->setColor(silhouette ? platform::Color::black() : platform::Color::white());
    spriteSheet = platform::Resources::loadAll("Weapons/" + Variables::instance->getStringWeapon(quelle) + "/arme/");
    if (characterPreviewScript) quelleImageJoue = characterPreviewScript->getImage();
    show();
}

void WeaponPreviewScript::show() {
    if (!spriteRenderer) return;
    // Sheet keys count from 1: frame 0 is "001", frame 4 is "005". A frame the sheet lacks leaves
    // the previous sprite in place.
    const auto it = spriteSheet.find("00" + std::to_string(quelleImageJoue + 1));
    if (it != spriteSheet.end()) spriteRenderer->setSprite(it->second);
}

void WeaponPreviewScript::update() {
    if (characterPreviewScript && characterPreviewScript->getImage() != quelleImageJoue) {
        quelleImageJoue = characterPreviewScript->getImage();
        show();
    }
    if (spriteRenderer && selectedWeaponOwned() && spriteRenderer->color().r < 1)
        spriteRenderer->setColor(platform::Color::white());
}
