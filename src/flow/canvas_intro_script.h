// The start screen: its closing animation is triggered by the tap that starts a run and hides the
// screen at its end.
#pragma once

#include "platform/engine.h"

namespace platform {
class Animator;
}

class CanvasIntroScript : public platform::Behaviour {
public:
    platform::Animator* animator = nullptr;

    void awake() override;

    void click();  // trigger "finCanvasIntro"
    void fin();    // hides the start screen (end of the closing animation)
};
