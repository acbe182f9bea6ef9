// Walks right at a random pace, reports a lap from a delayed call, and blinks from a routine.
#pragma once

#include "platform/engine.h"

namespace scenes {

class DemoWalker : public platform::Behaviour {
public:
    float speed = 0.2f;    // world units per second
    float turnAt = 0.3f;   // back to the start once past this x
    int laps = 0;

    void start() override;
    void update() override;

private:
    platform::Routine blink();
};

}  // namespace scenes
