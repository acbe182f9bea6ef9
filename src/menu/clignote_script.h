// The one blink clock of the menu's selection highlights: shown a quarter of a second, hidden a
// quarter of a second, counted in physics steps.
#pragma once

#include "platform/engine.h"

class ClignoteScript : public platform::Behaviour {
public:
    static ClignoteScript* instance;
    static constexpr int kStepsPerPhase = 15;

    float scale = 0;  // 0 or 1
    int temps = 0;    // physics steps into the current phase

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;

    float getScale() const { return scale; }
};
