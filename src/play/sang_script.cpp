#include "play/sang_script.h"

#include <cmath>

#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"

using platform::Random;
using platform::Time;

void SangScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
    spriteSheet = play::loadSheet("Sang/");
    showRandomDrop();
}

void SangScript::showRandomDrop() {
    quelleImageJoue = Random::range(0, 2);
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, std::to_string(quelleImageJoue));
}

void SangScript::activation(float posX, float posY) {
    gameObject().setActive(true);
    transform().setPosition({posX, posY - 0.06f, 0});
    transform().setRotation(0);
    if (rb2d) {
        rb2d->setBodyType(platform::BodyType::Dynamic);
        rb2d->setPosition({posX, posY - 0.06f});
    }
    const float sx = Random::range(0.8f, 1.0f);
    const float sy = Random::range(0.8f, 1.0f);
    transform().setLocalScale({sx, sy, 1});
    const float vx = Random::range(-0.6f, 0.1f);
    const float vy = Random::range(0.2f, 1.1f);
    const float spin = Random::range(15.0f, 90.0f);
    if (rb2d) {
        rb2d->setVelocity({vx, vy});
        rb2d->setAngularVelocity(spin);
    }
    showRandomDrop();
    combienTemps = Random::range(4.0f, 6.0f);
    temps = Time::time();
    if (spriteRenderer) {
        spriteRenderer->setSortingLayerName("SangBouge");
        spriteRenderer->setFlipX(false);
        spriteRenderer->setAlpha(1);
    }
}

// The lifetime runs on game time: three times longer in real time during brain slow motion, and
// a pause or a slow motion that starts or ends during the drop's life neither ends it at once nor
// stretches the part already lived.
void SangScript::update() {
    const float left = combienTemps - (Time::time() - temps);
    if (left < 0) {
        gameObject().setActive(false);
        return;
    }
    // The last moments of its life the drop soaks away instead of vanishing at once.
    if (spriteRenderer) spriteRenderer->setAlpha(std::min(1.0f, left / kFadeSeconds));
}

// Which splat a landed drop leaves, and whether mirrored, read from where it landed: the ground
// gets a mix of shapes without taking draws from the match's random sequence.
int SangScript::splatAt(float x, float y) {
    const long cell = std::lround(std::floor(x * 977.0f + y * 613.0f));
    return static_cast<int>(((cell % (2 * kSplats)) + 2 * kSplats) % (2 * kSplats));
}

// Leaving the ground strip from below: the drop has landed and sticks there as a splat.
void SangScript::onTriggerExit(platform::GameObject& other) {
    if (!other.compareTag("BoxSolSang")) return;
    if (rb2d) {
        rb2d->setBodyType(platform::BodyType::Static);
        rb2d->setVelocity({0, 0});
        rb2d->setAngularVelocity(0);
    }
    transform().setRotation(0);
    if (spriteRenderer) {
        const platform::Vec3 at = transform().position();
        const int pick = splatAt(at.x, at.y);
        play::show(*spriteRenderer, spriteSheet, std::to_string(kFirstSplat + pick % kSplats));
        spriteRenderer->setFlipX(pick >= kSplats);
        spriteRenderer->setSortingLayerName("SangBougePas");
    }
}
