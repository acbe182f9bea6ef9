// A weapon card's face: the dark silhouette until the weapon is owned.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"

namespace platform {
class Image;
}

class CartesWeaponsScript : public platform::Behaviour {
public:
    int quelle = 0;  // the item on this card
    platform::Image* image = nullptr;
    platform::Sprite spriteOwned;

    void awake() override;
    void update() override;
};
