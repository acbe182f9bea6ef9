/*
 * Drives a walker from entry to exit through `state`, which its subclasses share. An activation
 * calls beginActivation() and then walkIn(), which loads the pictures, starts the body and draws
 * the dodge. From there update() checks the exit, the arrival, the strike, the walk picture and
 * the fade, in that order. What a strike or an arrival does is left to bam() and bouffe(), which
 * can build on beginStrike() and eatCharacter().
 */
#include "play/walker_script.h"

#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "play/camera_script.h"
#include "play/dodge_script.h"
#include "play/game_control.h"
#include "state/variables.h"

using platform::Random;
using platform::Time;

void WalkerScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
    preloadPictures();
}

platform::GameObject* WalkerScript::overlay() const {
    return gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
}

void WalkerScript::showFrame(const std::string& name) {
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, name);
}

void WalkerScript::beginActivation(int salveValue, bool discoValue) {
    gameObject().setActive(true);
    salve = salveValue;
    disco = discoValue;
    state = 0;
}

void WalkerScript::walkIn(std::string_view folder, float speedFactor, int layerOrder) {
    spriteSheet = play::loadSheet(folder);
    quelleImageJoue = 0;
    showFrame("0");
    tempsPasseeAnim = Time::realtimeSinceStartup();
    const float v = GameControl::instance ? GameControl::instance->vitesseZombie : 0.4784f;
    if (rb2d) play::startWalking(*rb2d, speedFactor * v);
    if (spriteRenderer) {
        spriteRenderer->setSortingLayerName("ZombieBack");
        spriteRenderer->setSortingOrder(layerOrder);
        // Brings back the opacity that the fade in update() lowered during an earlier fall.
        spriteRenderer->setColor(platform::Color::white());
    }
    // An earlier life may have ended in eatCharacter(), which turns this child on.
    if (auto* eating = overlay()) eating->setActive(false);
    const int power = Variables::instance ? Variables::instance->getStatPowerGame("dodgeThis") : 0;
    // Drawn once per entry, so the choice is fixed before the walker arrives.
    dodgeThis = Random::range(0, 101) <= power;
    dodgeStarted = false;
}

void WalkerScript::update() {
    auto* game = GameControl::instance;
    if (!game || !spriteRenderer) return;
    const float h = CameraScript::halfHeight();
    const platform::Vec2 p = transform().position().xy();
    if (play::beyondRightOrBottom(*spriteRenderer, p, h)) {
        tropLoin();
        return;
    }
    const int gs = game->gameState;
    // With gameState 1 the draw decides between eating and dodging; with 2 the walker eats
    // whatever was drawn. dodgeStarted keeps the dodge from starting again on later frames, when x
    // is still past kArrival.
    if (state == 0 && !disco && p.x >= play::kArrival) {
        if (gs == 1 && !dodgeThis) {
            bouffe();
        } else if (gs == 2) {
            bouffe();
        } else if ((gs == 1 || gs == 2) && dodgeThis && !dodgeStarted) {
            dodgeStarted = true;
            if (DodgeScript::instance) DodgeScript::instance->Activation();
        }
    }
    // The zone ends below 0.3 and arrival begins at 0.3, so one frame cannot both eat and strike.
    if (canBeStruck() && gs == 1 && play::tappedInPlay() && play::inStrikeZone(p.x)) bam();
    if (state == 0) {
        // The clock is real time, so the time scale is divided in here: 2.5 / (100 × 0.4784 × 1)
        // gives about 0.052 s a picture, and half the time scale doubles it.
        const float interval = tempsAnim / (100 * game->vitesseZombie * Time::timeScale());
        if (Time::realtimeSinceStartup() - tempsPasseeAnim >= interval) {
            quelleImageJoue = (quelleImageJoue + 1) % tailleAnim;
            showFrame(std::to_string(quelleImageJoue));
            tempsPasseeAnim = Time::realtimeSinceStartup();
        }
    }
    float alpha = 1;
    if (state == 1 && play::fadeAlpha(p.y, h, 0.43f, 0.1f, alpha)) spriteRenderer->setAlpha(alpha);
}


void WalkerScript::beginStrike() {
    state = 1;
    if (rb2d) play::throwStruck(*rb2d);
    if (spriteRenderer) spriteRenderer->setSortingLayerName("ZombieFront");
}

void WalkerScript::eatCharacter(int headKind, const std::string& overlaySprite, const std::string& pose) {
    auto* game = GameControl::instance;
    const platform::Vec2 p = transform().position().xy();
    // Read before death() runs, so the exit speed below does not depend on what that call does to
    // the body.
    const float vx = rb2d ? rb2d->velocity().x : 0;
    state = 10;
    if (game) game->death(vx, headKind, p.x, p.y);
    if (auto* eating = overlay()) {
        eating->setActive(true);
        if (auto* r = eating->getComponent<platform::SpriteRenderer>()) play::show(*r, spriteSheet, overlaySprite);
    }
    showFrame(pose);
    if (spriteRenderer) spriteRenderer->setSortingLayerName("ZombieBack");
    // Leaves at twice the walking speed, rising 1 for every 8 across: 0.4784 becomes (0.957,
    // 0.120). This carries it to the right edge, where update() calls tropLoin().
    if (rb2d) rb2d->setVelocity({2 * vx, 2 * vx * 0.125f});
}

void WalkerScript::tropLoin() {
    // Deactivated first, so this copy already counts as free when lancementSalve() runs. A struck
    // walker, in state 1, does not make that call here.
    gameObject().setActive(false);
    if (salve == 1 && (state == 0 || state == 10) && GameControl::instance) GameControl::instance->lancementSalve(disco);
}
