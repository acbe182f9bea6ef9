// The tap hint: an image whose opacity runs down and starts again, pulsing.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class TapScript : public platform::Behaviour {
public:
    platform::Image* image = nullptr;
    float val = 1;  // current opacity

    void start() override;
    void update() override;
};
