// A stage frame that takes its final size once its stage is owned.
#pragma once

#include "platform/engine.h"

class ResizeStageScript : public platform::Behaviour {
public:
    int quel = 0;  // the stage
    float width = 0, height = 0;
    bool ready = false;

    void update() override;
};
