// Advances every active, enabled animator by the frame's game time (after update, delayed calls and
// routines, before lateUpdate).
#pragma once

#include "platform/engine.h"

namespace platform {

class AnimationModule final : public EngineModule {
public:
    explicit AnimationModule(Engine& engine) : engine_(engine) {}
    void animate(float dt) override;

private:
    Engine& engine_;
};

}  // namespace platform
