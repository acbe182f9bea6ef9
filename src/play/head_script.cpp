/*
 * Runs one head from launch until it leaves the screen. activation() resets the object and throws
 * it; update() then checks leaving the screen, a miss, a new strike, the drawing order, a head at
 * rest and the fade, in that order. panier is the shared mark that the throw is settled: the
 * trigger sets it on a basket, finHead() on a miss, and a new strike clears it so that the head
 * can score or miss again.
 */
#include "play/head_script.h"

#include <cmath>

#include "audio/sounds_control.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "play/camera_script.h"
#include "play/game_control.h"
#include "play/multiplicateur_script.h"

using platform::Random;
using platform::Time;
using platform::Vec2;

namespace {
constexpr float kMissLine = 0.15f;
constexpr float kRest = 0.001f;

// Sprite number by head kind, normal / disco; a kind outside the table keeps the last number.
bool spriteFor(int kind, bool disco, int& number) {
    switch (kind) {
    case 0: number = disco ? 1 : 0; return true;
    case 1: number = 2; return true;
    case 2: number = disco ? 4 : 3; return true;
    case -1: number = disco ? 6 : 5; return true;
    case -2: number = disco ? 8 : 7; return true;
    case -10: number = disco ? 11 : 10; return true;
    default:
        if (kind <= -11 && kind >= -16) {
            number = (-kind - 9) * 10 + (disco ? 1 : 0);  // −11 → 20, … −16 → 70
            return true;
        }
        return false;
    }
}
}  // namespace

void HeadScript::awake() {
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    spriteSheet = play::loadSheet("Zombies/Heads/");
}

// At x = 0.145 k is 0 and the throw is (-0.6, 1.575); at x = 0.045 k is 0.4, giving (-1.0, 1.175),
// so a start further left means more speed leftwards and less lift.
Vec2 HeadScript::launchVelocity(float posX) {
    const float k = (14.5f - 100 * posX) / 25;
    return {-0.6f - k, 1.575f - k};
}

void HeadScript::chooseSprite() {
    // A brain head has one picture, whatever its type or disco flag.
    if (cerveau) quelleImage = 10000;
    else spriteFor(type, disco, quelleImage);
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, std::to_string(quelleImage));
}

void HeadScript::activation(float posX, float posY, bool cerveauValue, bool discoValue, int typeValue) {
    gameObject().setActive(true);
    transform().setPosition({posX, posY, 0});
    const Vec2 v = launchVelocity(posX);
    if (rb2d) {
        rb2d->setPosition({posX, posY});
        rb2d->setVelocity(v);
        rb2d->setRotation(0);
        rb2d->setAngularVelocity(Random::range(-120.0f, 120.0f));
        rb2d->wakeUp();
    } else {
        transform().setRotation(0);
    }
    panier = false;
    cerveau = cerveauValue;
    disco = discoValue;
    type = typeValue;
    chooseSprite();
    if (spriteRenderer) {
        spriteRenderer->setSortingLayerName("Head");
        spriteRenderer->setColor(platform::Color::white());
    }
    temps = 0;
    platform::Trace::event("head", {{"kind", type}, {"x", posX}, {"y", posY}, {"vx", v.x}, {"vy", v.y},
                                    {"brain", cerveau}, {"disco", disco}});
}

void HeadScript::update() {
    if (!spriteRenderer || !rb2d) return;
    const float h = CameraScript::halfHeight();
    const Vec2 p = transform().position().xy();
    const Vec2 half = spriteRenderer->sprite().size() / 2;
    // The top edge is not tested, since a head above the screen has yet to fall back.
    if (p.x > half.x + 0.5f || p.x < -half.x - 0.5f || p.y < -half.y - h) {
        if (!panier) finHead();
        gameObject().setActive(false);
        return;
    }
    const Vec2 v = rb2d->velocity();
    // Falling below 0.15 without a basket is a miss, but the head flies on and may still be
    // struck; finHead() sets panier, so the miss counts once.
    if (p.y < kMissLine && v.y < 0 && !panier) finHead();

    auto* game = GameControl::instance;
    // A head rising to the left is passed over, so the tap that launched it cannot strike it again
    // at once; brain heads are left out altogether.
    if (game && game->gameState == 1 && play::tapped() && !cerveau && (v.y < 0 || v.x > 0) &&
        play::inStrikeZone(p.x) && p.y > -0.31f && p.y < -0.07f) {
        // Struck again: the throw of a head from x = 0.145. A head counted as missed is alive again.
        panier = false;
        rb2d->setVelocity({-0.6f, 1.575f});
        cerveau = false;
        spriteRenderer->setSortingLayerName("Head");
        platform::Trace::event("strike", {{"tag", "Head"}, {"x", p.x}});
        if (SoundsControl::instance) SoundsControl::instance->playBamSound();
        game->Hit();
    }
    if (panier && p.y < -0.02f && spriteRenderer->sortingLayerName() == "Head")
        spriteRenderer->setSortingLayerName("HeadFront");

    // Read again because a strike above may have just changed the velocity.
    const Vec2 now = rb2d->velocity();
    if (std::abs(now.x) < kRest && std::abs(now.y) < kRest) {
        // Resting on the rim: a random nudge after more than a second (it may be (0, 0)).
        if (temps == 0) temps = Time::realtimeSinceStartup();
        if (Time::realtimeSinceStartup() - temps > 1) {
            temps = 0;
            const int a = Random::range(-5, 6);
            const int b = Random::range(-5, 6);
            rb2d->setVelocity({a / 10.0f, b / 10.0f});
            rb2d->wakeUp();
        }
    }
    float alpha = 1;
    if (play::fadeAlpha(p.y, h, 0.38f, 0.05f, alpha)) spriteRenderer->setAlpha(alpha);
}

// Only a falling head scores, so passing up through the area counts for nothing, and panier stops
// a second entry from paying twice.
void HeadScript::onTriggerEnter(platform::GameObject&) {
    if (!rb2d || rb2d->velocity().y >= 0 || panier) return;
    panier = true;
    if (GameControl::instance) GameControl::instance->panierMarque(disco, type);
    finCerveau();
}

// A missed disco head leaves the multiplier as it was. finCerveau() tells the controller only
// about brain heads.
void HeadScript::finHead() {
    panier = true;
    platform::Trace::event("miss", {{"kind", type}});
    auto* game = GameControl::instance;
    if (!disco && game && game->multiplicateurScript) game->multiplicateurScript->resetMulti();
    finCerveau();
}

void HeadScript::finCerveau() {
    if (cerveau && GameControl::instance) GameControl::instance->finCerveau();
}
