// An innocent passer-by: must be let through. Striking her loses the match; letting her walk past
// the character pays the savior coins.
#pragma once

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class GirlScript : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::Rigidbody2D* rb2d = nullptr;
    play::SpriteSheet spriteSheet;
    int salve = 0;
    int state = 0;  // 0 walking, 1 struck
    int tailleAnim = 8;
    float tempsAnim = 2.5f;
    float tempsPasseeAnim = 0;
    int quelleImageJoue = 0;
    int type = 0;  // which innocent, 0–5
    bool savior = false;

    void awake() override;
    void update() override;

    void activation(int salve, int layerOrder);
    void bam();

private:
    void tropLoin();
    void showFrame(int frame);
};
