// What the normal and the fast zombie share: walking in on the walking line with a looping walk,
// the strike in the zone, eating the character on arrival, and leaving past the screen's edge.
#pragma once

#include <string>

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class WalkerScript : public platform::Behaviour {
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

    void awake() override;
    void update() override;

    virtual void bam() = 0;

protected:
    // Whether a tap in the strike zone strikes it now.
    virtual bool canBeStruck() const { return state == 0; }
    // The start of an activation: shown, in its salvo, walking.
    void beginActivation(int salve, bool disco);
    // The rest of it: pictures from `folder`, speed × the zombies' speed, and the dodge draw.
    void walkIn(std::string_view folder, float speedFactor, int layerOrder);
    // The struck walker leaves the walking line and comes to the front.
    void beginStrike();
    // Reaching the character: the match is lost with this head kind; eating pictures shown.
    void eatCharacter(int headKind, const std::string& overlaySprite, const std::string& pose);
    virtual void bouffe() = 0;
    virtual void tropLoin();
    void showFrame(const std::string& name);
    platform::GameObject* overlay() const;
    // Loads every picture folder an activation in this stage may ask for, so a walker entering a
    // running match never waits on the disk (the copies are made while the stage loads).
    virtual void preloadPictures() {}
};
