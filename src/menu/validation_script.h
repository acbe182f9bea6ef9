// The white validation flash over the whole screen when something is bought or unlocked: opaque
// white with the "tada" sound, fading out in 29 frames.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class ValidationScript : public platform::Behaviour {
public:
    static constexpr int kFading = 10;
    static constexpr float kFadeStep = 0.035f;

    int state = 0;  // kFading while the flash fades, else 0
    platform::Image* image = nullptr;

    void awake() override;
    void update() override;

    void death();

private:
    void takeImage();
};
