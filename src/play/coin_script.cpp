/*
 * Launches a coin, credits it to the purse and animates its fall until it is out of view.
 * activation() does all the one-time work, sound and credit included, so each call counts as one
 * more coin; update() only spins the picture and switches the object off at the bottom.
 */
#include "play/coin_script.h"

#include "audio/sounds_control.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "play/camera_script.h"
#include "state/variables.h"

using platform::Random;
using platform::Time;

void CoinScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
    spriteSheet = play::loadSheet("Coins/");
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, "0");
}

void CoinScript::activation(bool savior, float posX, float posY) {
    gameObject().setActive(true);
    platform::Vec2 position{posX, posY};
    platform::Vec2 velocity{0, 1.2f};
    if (savior) {
        // A saved innocent's coin ignores posX and posY, flies off to the left and plays no sound
        // here.
        position = {play::kArrival, play::kWalkingLine};  // where the innocent passes the character
        const float vx = Random::range(-0.6f, -0.29f);
        velocity = {vx, Random::range(1.0f, 1.41f)};
    } else if (SoundsControl::instance) {
        SoundsControl::instance->playCoinSound();
    }
    transform().setPosition({position.x, position.y, 0});
    if (rb2d) {
        rb2d->setPosition(position);
        rb2d->setVelocity(velocity);
    }
    tempsPasseeAnim = Time::realtimeSinceStartup();
    if (Variables::instance) Variables::instance->augmentCoins();
    platform::Trace::event("coin", {{"savior", savior}});
}

void CoinScript::update() {
    if (!spriteRenderer) return;
    // Half the sprite's height is added so the coin has wholly left the view: with a half-height
    // of 0.889 and a sprite 0.1 high, the limit is -0.939.
    const float bottom = -(spriteRenderer->sprite().size().y / 2) - CameraScript::halfHeight();
    if (transform().position().y < bottom) {
        gameObject().setActive(false);
        return;
    }
    if (Time::realtimeSinceStartup() - tempsPasseeAnim >= tempsAnim / Time::timeScale()) {
        quelleImageJoue = (quelleImageJoue + 1) % tailleAnim;
        play::show(*spriteRenderer, spriteSheet, std::to_string(quelleImageJoue));
        tempsPasseeAnim = Time::realtimeSinceStartup();
    }
}
