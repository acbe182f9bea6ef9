// The game camera: frames a field exactly one world unit wide and gives the small kicks of hits
// and swings, which ease back to rest after each frame's updates.
#pragma once

#include "platform/engine.h"

namespace platform {
class Camera;
}

class CameraScript : public platform::Behaviour {
public:
    float camX = 0;
    float camY = 0;

    void awake() override;
    void lateUpdate() override;

    void hit();       // a struck walker or head
    void hitSmall();  // every swing

    // Half-height of the main camera's view in world units (0.5 × screen height ÷ width); every
    // play rule that speaks of "h" reads it here.
    static float halfHeight();

private:
    void kick(float x, float y);
    void place();
    platform::Camera* camera_ = nullptr;
};
