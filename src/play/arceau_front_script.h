// The front half of the rim, drawn in front of a head falling through.
#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteRenderer;
}

class ArceauFrontScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;

    void awake() override;
};
