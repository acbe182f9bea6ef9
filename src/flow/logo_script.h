// The start screen's logo: it breathes, its scale swinging between MIN_SCALE and 1 and back every
// half second of game time.
#pragma once

#include "platform/engine.h"

class LogoScript : public platform::Behaviour {
public:
    float MIN_SCALE = 0.975f;

    void update() override;

    // The scale at a game time.
    float scaleAt(float seconds) const;
};
