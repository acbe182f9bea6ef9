// The back half of the rim with the backboard, in the current stage's look.
#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteRenderer;
}

class ArceauBackScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;

    void awake() override;
};
