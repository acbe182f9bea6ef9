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

    // Splat pictures "2" to "5"; a landed drop shows one of them, maybe mirrored.
    static constexpr int kFirstSplat = 2, kSplats = 4;
    static constexpr float kFadeSeconds = 1.0f;  // game time, at the end of the drop's life
    // 0 .. 2 × kSplats − 1: the splat is pick % kSplats, mirrored from kSplats on.
    static int splatAt(float x, float y);

private:
    void showRandomDrop();
};
