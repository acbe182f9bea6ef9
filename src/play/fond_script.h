// The stage background: the current stage's "Fonds" picture.
#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteRenderer;
}

class FondScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;

    void awake() override;
};
