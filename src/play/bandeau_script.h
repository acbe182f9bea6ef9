// A banner's full scale, fitted to the screen's shape: 1 on a screen 4/3 as high as wide, a quarter
// more for each unit of extra height-to-width ratio.
#pragma once

#include "platform/engine.h"

class BandeauScript : public platform::Behaviour {
public:
    float scale = 1;

    // The full scale on a screen `ratio` times as high as wide.
    static float scaleFor(float ratio);

    void awake() override;

    float getScale() const { return scale; }
};
