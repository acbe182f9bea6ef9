// The game's ball: a head launched by the match controller flies under gravity towards the hoop,
// scores a basket when it falls into the hoop's trigger area, counts as missed when it falls too
// low first, and can be struck again when it comes back within reach.
#pragma once

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class HeadScript : public platform::Behaviour {
public:
    platform::Rigidbody2D* rb2d = nullptr;
    platform::SpriteRenderer* spriteRenderer = nullptr;
    play::SpriteSheet spriteSheet;
    bool panier = false;   // finished: scored or missed
    bool disco = false;
    bool cerveau = false;  // brain head
    int type = 0;          // head kind
    int quelleImage = 0;   // sprite number
    float temps = 0;       // real time it was seen at rest; 0 = not at rest

    void awake() override;
    void update() override;
    void onTriggerEnter(platform::GameObject& other) override;

    void activation(float posX, float posY, bool cerveau, bool disco, int type);
    bool isPanier() const { return panier; }

    // Launch velocity of a head that starts at x: a fixed throw shifted along the diagonal.
    static platform::Vec2 launchVelocity(float posX);

private:
    void finHead();
    void finCerveau();
    void chooseSprite();
};
