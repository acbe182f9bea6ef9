// Sets an object's height to fit the screen's shape: `hauteur` is a height in 75ths of the camera
// half-height.
#pragma once

#include "platform/engine.h"

class HauteurScript : public platform::Behaviour {
public:
    float hauteur = 0;  // set in the scene

    void awake() override;
};
