// The mirror ball of disco mode: hangs at the ball height, drops in when a disco starts and is
// pulled back up when it ends (the animator's states "BouleStart" and, on "finBoule", the exit).
#pragma once

#include "platform/engine.h"

namespace platform {
class Animator;
}

class BouleScript : public platform::Behaviour {
public:
    platform::Animator* animator = nullptr;

    void awake() override;

    void activation();
    void desactivation();

    // 81 of 120 equal steps up from the bottom of the screen: (2h ÷ 120) × 81 − h = 0.35h, h the
    // camera half-height. The light spots turn about this point too.
    static float ballHeight();
};
