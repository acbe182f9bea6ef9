// The refusal shake of a screen's camera (the menu, when coins are short): a dip that eases back
// up after each frame's updates.
#pragma once

#include "platform/engine.h"

class CameraShakeScreenScript : public platform::Behaviour {
public:
    float camY = 0;  // current vertical offset

    void lateUpdate() override;

    void ShakeIt();

private:
    void followY();
};
