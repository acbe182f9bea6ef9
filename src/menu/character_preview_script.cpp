/*
 * Loops the previewed character's eight frames in real time. changeAvatar sets the black or white
 * tint, then load fetches the new sheet and takes over the weapon preview's frame, so both stay in
 * step. The update advances the frame.
 */
#include "menu/character_preview_script.h"

#include "menu/menu_control.h"
#include "menu/weapon_preview_script.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "state/variables.h"

namespace {

// Asks about characterClicked, not the index being shown, so MenuControl must store the new index
// before it calls changeAvatar.
bool selectedCharacterOwned() {
    return MenuControl::instance && Variables::instance &&
           Variables::instance->getCharacterPrice(MenuControl::instance->characterClicked) == 0;
}

}  // namespace

void CharacterPreviewScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    if (Variables::instance) load(Variables::instance->quelCharacter);
    tempsPasseeAnim = platform::Time::realtimeSinceStartup();
}

void CharacterPreviewScript::changeAvatar(int quel) {
    const bool silhouette = Variables::instance && Variables::instance->isSilhouetteAvatar(quel) && !selectedCharacterOwned();
    if (spriteRenderer) spriteRenderer->setColor(silhouette ? platform::Color::black() : platform::Color::white());
    load(quel);
}

void CharacterPreviewScript::load(int quel) {
    if (!Variables::instance) return;
    spriteSheet = platform::Resources::loadAll("Avatars/" + Variables::instance->getStringAvatar(quel) + "/Avatar/");
    if (weaponPreviewScript) quelleImageJoue = weaponPreviewScript->getImage();
    show();
}

void CharacterPreviewScript::show() {
    if (!spriteRenderer) return;
    // Keys run from 00 to 07; if one is missing, the previous sprite stays up.
    const auto it = spriteSheet.find("0" + std::to_string(quelleImageJoue));
    if (it != spriteSheet.end()) spriteRenderer->setSprite(it->second);
}

void CharacterPreviewScript::update() {
    const float now = platform::Time::realtimeSinceStartup();
    // The real-time clock ignores the time scale, so the frame time is divided by it: 0.035
    // seconds at scale 2, and no advance at scale 0.
    if (now - tempsPasseeAnim >= tempsAnim / platform::Time::timeScale()) {
        quelleImageJoue = (quelleImageJoue + 1) % kFrames;
        show();
        tempsPasseeAnim = now;
    }
    // A silhouette turns into the coloured character the moment it is bought.
    if (spriteRenderer && selectedCharacterOwned() && spriteRenderer->color().r < 1)
        spriteRenderer->setColor(platform::Color::white());
}
