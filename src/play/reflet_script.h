// A glint that sweeps up over a picture every few seconds of real time, speeding up as it goes.
#pragma once

#include "platform/engine.h"

class RefletScript : public platform::Behaviour {
public:
    float temps = 0;  // real time of the last start
    bool go = false;  // sweeping
    float duree = 3;  // seconds of real time between starts
    float vitesse = 0.01f;
    float acceleration = 0.004f;
    float posY = 0;  // the resting y

    void awake() override;
    void update() override;
};
