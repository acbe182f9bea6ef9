// The wait overlay: a full-screen blocker behind a turning loading wheel. No flow of the game
// shows it today; the card carousel ignores touches while it is up.
#pragma once

#include "platform/engine.h"

class CanvasWaitScript : public platform::Behaviour {
public:
    static CanvasWaitScript* instance;
    static constexpr float kWheelDegreesPerSecond = -270;

    platform::GameObject* button = nullptr;  // the blocker
    platform::GameObject* loadingWheel = nullptr;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void Active();
    void Coupe();
    bool IsActive() const;
};
