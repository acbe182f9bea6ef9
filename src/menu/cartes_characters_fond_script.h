// A character card's background: grey with a padlock until the character is owned.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"

namespace platform {
class Image;
}

class CartesCharactersFondScript : public platform::Behaviour {
public:
    int quelle = 0;  // the item on this card
    platform::Image* image = nullptr;
    platform::Sprite spriteOwned;

    void awake() override;
    void update() override;
};
