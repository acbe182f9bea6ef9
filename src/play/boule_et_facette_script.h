// The 300 light spots the mirror ball throws in disco mode. Each spot is a pooled "Facette": a
// holder at the ball height whose one child, the light, sits below it, so turning the holder
// sweeps the light round the ball. Spots fade in and out, turn at their own speed and blink.
#pragma once

#include <array>

#include "platform/engine.h"

namespace platform {
class SpriteRenderer;
}

class BouleScript;

class BouleEtFacetteScript : public platform::Behaviour {
public:
    static constexpr int kSpots = 300;

    bool init = false;
    std::array<platform::GameObject*, kSpots> facette{};
    std::array<float, kSpots> vitesse{};  // degrees per second
    std::array<float, kSpots> alpha{};    // target opacity
    std::array<float, kSpots> scale{};
    std::array<platform::SpriteRenderer*, kSpots> spriteRendererFacette{};
    bool active = false;
    int countFin = 0;  // spots faded out
    int temps = 0;     // the shared blink counter
    int tempsChange = 0;
    BouleScript* bouleScript = nullptr;

    void awake() override;
    void update() override;
    void fixedUpdate() override;

    void activation();
    void desactivation();

private:
    void setUp();
    void setScale(int spot, float value);
    void deactivateAll();
};
