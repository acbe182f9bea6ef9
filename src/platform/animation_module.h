// Advances every active, enabled animator by the frame's game time (after update, delayed calls and
// routines, before lateUpdate).
#pragma once

#include <vector>

#include "platform/engine.h"

namespace platform {

class Animator;

class AnimationModule final : public EngineModule {
public:
    explicit AnimationModule(Engine& engine) : engine_(engine) {}
    void animate(float dt) override;

private:
    Engine& engine_;
    std::vector<Animator*> walking_;  // this frame's copy of the list, kept for its storage
};

}  // namespace platform
