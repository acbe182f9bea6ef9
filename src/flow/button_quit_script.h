// Places a screen's back button just below the top of the screen, whatever the screen's shape.
#pragma once

#include "platform/engine.h"

class ButtonQuitScript : public platform::Behaviour {
public:
    void start() override;

    static constexpr float kBelowTop = 0.2f;
};
