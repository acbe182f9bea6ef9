// The transition overlay of a scene: four dark panels that cover the screen while a scene changes.
#pragma once

#include "platform/engine.h"

class CanvasTransitionScript : public platform::Behaviour {
public:
    static CanvasTransitionScript* instance;

    // The four panel images, set by the scene layout.
    platform::GameObject* left = nullptr;
    platform::GameObject* right = nullptr;
    platform::GameObject* top = nullptr;
    platform::GameObject* down = nullptr;

    void awake() override;
    void onDestroy() override;

    // Gives the panels their opaque colour again (a stage change left them transparent).
    void reActive();
};
