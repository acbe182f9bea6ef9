// The top, widest ring of the net.
#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteRenderer;
}

class FiletGrandScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;

    void awake() override;
};
