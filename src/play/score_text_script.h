// The score text: placed two thirds of the way up the screen, pulses on every basket, white during
// disco and red otherwise.
#pragma once

#include "platform/engine.h"

namespace platform {
class Text;
}

class ScoreTextScript : public platform::Behaviour {
public:
    platform::Text* text = nullptr;
    float r = 1, g = 0, b = 0;  // the last colour set

    void awake() override;
    void update() override;

    void bigger();
    void activationDisco();
    void desactivationDisco();
    void activationRalenti();
    void descativationRalenti();

private:
    void setColour(float red, float green, float blue);
};
