// The pause panel's background: dims the screen while paused, flashes white when the run is lost
// and darkens the screen behind the coin shower of a gift.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class PauseFondScript : public platform::Behaviour {
public:
    int state = 0;  // 0 rest, 10 death flash, 20 gift backdrop fading in, 21 gift backdrop fading out
    platform::Image* image = nullptr;
    platform::GameObject* pauseSprite = nullptr;  // the pause picture

    void awake() override;
    void update() override;

    void death();
    void activationGift();
    void finGift();
    float getAlpha() const;

private:
    platform::GameObject* pausePanel() const { return gameObject().parent(); }
    void takeImage();
    void stepDeathFlash();
    void stepGiftIn();
    void stepGiftOut();
};
