/*
 * Loads a character card's two pictures by item index on waking and shows the one ending in 0.
 * Each update then offers the other to showOwnedOnce, with a price of 0 meaning owned.
 */
#include "menu/cartes_characters_script.h"

#include <string>

#include "menu/card_picture.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "state/variables.h"

void CartesCharactersScript::awake() {
    image = gameObject().getComponent<platform::Image>();
    if (!Variables::instance) return;
    const std::string folder = "Avatars/" + Variables::instance->getStringAvatar(quelle) + "/carte";
    spriteOwned = platform::Resources::load(folder + "1");
    if (image) image->setSprite(platform::Resources::load(folder + "0"));
}

void CartesCharactersScript::update() {
    card_picture::showOwnedOnce(image, spriteOwned, Variables::instance && Variables::instance->getCharacterPrice(quelle) == 0);
}
