// A drop of blood: flies out of a strike, sticks where it lands on the ground, and goes after four
// to six seconds of game time.
#pragma once

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class SangScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    play::SpriteSheet spriteSheet;
    int quelleImageJoue = 0;
    platform::Rigidbody2D* rb2d = nullptr;
    float temps = 0;         // game time at activation
    float combienTemps = 5;  // lifetime in seconds at time scale 1

    void awake() override;
    void update() override;
    void onTriggerExit(platform::GameObject& other) override;

    void activation(float posX, float posY);

private:
    void showRandomDrop();
};
