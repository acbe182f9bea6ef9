// Gives a scene element sized in hundredths the carousel's screen-fit factor.
#pragma once

#include "platform/engine.h"

class ScaleCommeCarouselScript : public platform::Behaviour {
public:
    void awake() override;
};
