// The upgrades screen's camera: frames the field one unit wide and gives the jolt when coins are
// short, climbing back to rest in ten frames.
#pragma once

#include "platform/engine.h"

class CameraStatsScript : public platform::Behaviour {
public:
    static constexpr float kJolt = -0.02f;
    static constexpr float kClimbPerFrame = 0.002f;  // × the time scale

    float camY = 0;  // current vertical offset

    void awake() override;
    void lateUpdate() override;

    // The wrong sound and the camera dropped at once.
    void ShakeIt();

private:
    void place();
};
