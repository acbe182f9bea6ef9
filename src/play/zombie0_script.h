// The normal zombie: walks in on the walking line, loses its head to a strike in the zone (now and
// then its brain too), eats the character when it reaches him, and may end its salvo by leaving.
#pragma once

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class Zombie0Script : public platform::Behaviour {
public:
    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::Rigidbody2D* rb2d = nullptr;
    play::SpriteSheet spriteSheet;
    int salve = 0;
    bool disco = false;
    int state = 0;  // 0 walking, 1 struck, 10 eating
    int tailleAnim = 6;
    float tempsAnim = 2.5f;
    float tempsPasseeAnim = 0;
    int quelleImageJoue = 0;
    bool dodgeThis = false;
    bool dodgeStarted = false;
    int type = 0;  // 0–2 plain variants, 10 + stage for the special zombie; negated when struck

    void awake() override;
    void update() override;

    void activation(int salve, bool disco, int layerOrder);
    void bam();

private:
    void bouffe();
    void tropLoin();
    void showFrame(const std::string& name);
    platform::GameObject* overlay() const;
};
