// The slow-motion background: fades in over the stage background while brain slow motion runs,
// and out again when it ends.
#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteRenderer;
}

class DecorsScript;

class FondRalentiScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    bool marche = false;
    platform::SpriteRenderer* SpriteRendererFondPrincipal = nullptr;  // the stage background
    DecorsScript* decorsScript = nullptr;

    void awake() override;
    void fixedUpdate() override;

    void activation();
    void desactivation();
};
