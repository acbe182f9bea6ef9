// The weapon in the character's hands: its picture follows the swing frame by frame; at the end
// of a match it flies out of his hands as a free body.
#pragma once

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class WeaponScript : public platform::Behaviour {
public:
    platform::Rigidbody2D* rb2d = nullptr;
    platform::SpriteRenderer* spriteRenderer = nullptr;
    play::SpriteSheet spriteSheet;
    int state = 0;  // 10 once thrown away
    int quelleImageJoue = 0;

    void awake() override;

    void changeImage(int quelle);
    void son();
    void fin();

    // Weapon frame names carry three digits: character frame n shows "00(n+1)" or "0(n+1)".
    static std::string frameName(int quelle);
};
