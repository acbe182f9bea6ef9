// "One video less": plays the scene's animation that counts a watched video off a price.
#pragma once

#include "platform/engine.h"

namespace platform {
class Animator;
}

class VideoMoinsScript : public platform::Behaviour {
public:
    static constexpr const char* kTrigger = "videoMoinsUp";

    platform::Animator* animator = nullptr;

    void awake() override;

    void up();
};
