// Stretches a unit-high picture over the camera's whole height.
#pragma once

#include "platform/engine.h"

class ScalerScript : public platform::Behaviour {
public:
    void awake() override;
};
