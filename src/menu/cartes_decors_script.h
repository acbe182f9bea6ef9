// A stage card: the picture placed in the scene until the stage is owned, then its owned picture.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"

class CartesDecorsScript : public platform::Behaviour {
public:
    int quelle = 0;                 // the stage on this card
    platform::Sprite sprite;        // the owned picture, set in the scene
    platform::SpriteRenderer* spriteRenderer = nullptr;

    void awake() override;
    void update() override;
};
