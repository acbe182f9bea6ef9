// The swing trail: flashes behind and in front of the character on each swing and fades out over
// ten physics steps.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"

class HaloScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* haloBack = nullptr;
    platform::SpriteRenderer* haloFront = nullptr;
    platform::Sprite sprite0;
    platform::Sprite sprite1;
    platform::Sprite sprite2;

    void awake() override;
    void fixedUpdate() override;

    void activation(int quel);
};
