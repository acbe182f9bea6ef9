// A zombie walking through the stage preview, one lane 2 units wide per stage: grey while the
// stage is locked, in its own colours once it is owned. Faster zombies step faster.
#pragma once

#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/render.h"

namespace platform {
class Rigidbody2D;
}

class ZombiePreviewScript : public platform::Behaviour {
public:
    static constexpr float kLaneY = 3.823f;
    static constexpr float kLaneWidth = 2;
    static constexpr float kDefaultSpeed = 0.4784f;  // a match's first salvo

    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::Rigidbody2D* rb2d = nullptr;
    std::map<std::string, platform::Sprite> spriteSheet;
    int quelZombie = 10;  // 10 + stage index
    float ouX = 0;
    int type = 10;
    int tailleAnim = 6;
    float tempsAnim = 2.5f;
    float tempsPasseeAnim = 0;
    int quelleImageJoue = 0;
    bool locked = true;

    void awake() override;
    void update() override;

    int stage() const { return quelZombie - 10; }
    // The walking speed of the match controller when one is live, else a first salvo's.
    static float vitesse();

private:
    void activation();
    void loadFrames();
    void show();
    void tropLoin();
    bool stageOwned() const;
};
