// The first scene's only behaviour: it hands over to the game scene a tenth of a second after the
// application started, once.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class SplashScript : public platform::Behaviour {
public:
    float temps = 0;                   // real time when the first scene started
    bool go = false;                   // the game scene was asked for
    platform::Image* image = nullptr;  // the first scene's picture; nothing here uses it

    void start() override;
    void update() override;

    // The operating system's tracking-permission request: there is none on this platform.
    void RequestTrackingPermission() {}

    static constexpr float kDelay = 0.1f;
};
