// The pause panel's background: dims the screen while paused and flashes white when the run is
// lost.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class PauseFondScript : public platform::Behaviour {
public:
    int state = 0;  // 0 rest, 10 death flash
    platform::Image* image = nullptr;
    platform::GameObject* pauseSprite = nullptr;  // the pause picture

    void awake() override;
    void update() override;

    void death();
    float getAlpha() const;

private:
    platform::GameObject* pausePanel() const { return gameObject().parent(); }
};
