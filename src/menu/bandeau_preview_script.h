// The banner above the carousel: it sits half a carousel scale above the carousel's centre.
#pragma once

#include "platform/engine.h"

class CarouselScript;

class BandeauPreviewScript : public platform::Behaviour {
public:
    CarouselScript* carousel = nullptr;

    void awake() override;
};
