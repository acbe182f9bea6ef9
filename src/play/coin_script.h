// A coin popping out of a kill or a saved innocent. It goes into the purse the moment it appears;
// it spins while it falls and leaves at the bottom of the screen.
#pragma once

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class CoinScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    play::SpriteSheet spriteSheet;
    platform::Rigidbody2D* rb2d = nullptr;
    int tailleAnim = 8;
    float tempsAnim = 0.02f;
    float tempsPasseeAnim = 0;
    int quelleImageJoue = 0;

    void awake() override;
    void update() override;

    void activation(bool savior, float posX, float posY);
};
