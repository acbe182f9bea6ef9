// A coin of the coin shower: starts on a random frame of its 12-frame spin and keeps spinning.
// Drawn by its sprite renderer, or by its interface image when it has no renderer (the shower
// shows its coins over the darkened interface).
#pragma once

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Image;
class SpriteRenderer;
}

class CoinsScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::Image* image = nullptr;
    play::SpriteSheet spriteSheet;
    int tailleAnim = 12;
    float tempsAnim = 0.02f;
    float tempsPasseeAnim = 0;
    int quelleImageJoue = 0;

    void awake() override;
    void update() override;

    void activation();

private:
    void showFrame();
};
