/*
 * Swaps a card image to its owned picture; the comparison lets callers ask again each frame
 * without setting the sprite again.
 */
#include "menu/card_picture.h"

#include "platform/ui.h"

namespace card_picture {

void showOwnedOnce(platform::Image* image, const platform::Sprite& owned, bool isOwned) {
    if (!image || !isOwned || image->sprite() == owned) return;
    image->setSprite(owned);
}

}  // namespace card_picture
