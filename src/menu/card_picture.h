// What the card-picture behaviours share: a card image that shows its locked picture until its
// item is owned, then its owned picture for good.
#pragma once

#include "platform/render.h"

namespace platform {
class Image;
}

namespace card_picture {

// Shows `owned` once `isOwned` holds and the image does not show it yet. Never goes back.
void showOwnedOnce(platform::Image* image, const platform::Sprite& owned, bool isOwned);

}  // namespace card_picture
