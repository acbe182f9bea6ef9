// The disco background: fades in over the stage background when a disco salvo starts, and out
// again when it ends. Fully faded in, it hides the stage background behind it.
#pragma once

#include "platform/engine.h"

namespace platform {
class SpriteRenderer;
}

class DecorsScript;

class FondDiscoScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    bool marche = false;  // fading in
    platform::SpriteRenderer* SpriteRendererFondPrincipal = nullptr;  // the stage background
    DecorsScript* decorsScript = nullptr;

    void awake() override;
    void fixedUpdate() override;

    void activation();
    void desactivation();
};
