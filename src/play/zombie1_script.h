// The fat zombie: takes three strikes. The first two stun it for six physics steps and slow it to a
// third of the speed (the first also starts the next salvo at once); the third knocks its head off.
#pragma once

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class Zombie1Script : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::Rigidbody2D* rb2d = nullptr;
    play::SpriteSheet spriteSheet;
    int salve = 0;
    bool disco = false;
    int state = 0;  // 0 walking, 1 struck, 2 stunned, 10 eating
    int tailleAnim = 12;
    float tempsAnim = 2.5f;
    float tempsPasseeAnim = 0;
    int quelleImageJoue = 0;
    bool dodgeThis = false;
    bool dodgeStarted = false;
    int vies = 3;
    int chrono = 0;

    void awake() override;
    void update() override;
    void fixedUpdate() override;

    void activation(int salve, bool disco, int layerOrder);
    void bam();

private:
    void bouffe();
    void tropLoin();
    void showFrame(const std::string& name);
    platform::GameObject* overlay() const;
};
