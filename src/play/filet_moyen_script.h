// The middle ring of the net.
#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteRenderer;
}

class FiletMoyenScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;

    void awake() override;
};
