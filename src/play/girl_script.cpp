/*
 * Walks one innocent across the screen and settles how she leaves it. activation() resets the
 * object and sets it walking; update() then checks the exit first, next the savior coins, then a
 * strike, and last the walking frames. A strike moves state from 0 to 1, which stops the walking
 * frames and lets the fade begin. GameControl supplies the speed and game state and is told the
 * outcome.
 */
#include "play/girl_script.h"

#include "audio/sounds_control.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "play/camera_script.h"
#include "play/game_control.h"
#include "state/variables.h"

using platform::Random;
using platform::Time;

void GirlScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
    // Every innocent's pictures now, while the stage loads, rather than when one first walks in.
    for (int kind = 0; kind < 6; ++kind) play::loadSheet(play::folderName({"Zombies/Innocents/", std::to_string(kind), "/"}));
}

// Innocents' frames carry two digits: "00" … "07".
void GirlScript::showFrame(int frame) {
    if (!spriteRenderer) return;
    play::show(*spriteRenderer, spriteSheet, (frame < 10 ? "0" : "") + std::to_string(frame));
}

void GirlScript::activation(int salveValue, int layerOrder) {
    gameObject().setActive(true);
    salve = salveValue;
    state = 0;
    type = Random::range(0, 6);
    spriteSheet = play::loadSheet(play::folderName({"Zombies/Innocents/", std::to_string(type), "/"}));
    quelleImageJoue = 0;
    showFrame(0);
    tempsPasseeAnim = Time::realtimeSinceStartup();
    const float v = GameControl::instance ? GameControl::instance->vitesseZombie : 0.4784f;
    if (rb2d) play::startWalking(*rb2d, v);
    if (spriteRenderer) {
        spriteRenderer->setSortingLayerName("ZombieBack");
        spriteRenderer->setSortingOrder(layerOrder);
        spriteRenderer->setColor(platform::Color::white());
    }
    savior = false;
}

void GirlScript::update() {
    auto* game = GameControl::instance;
    if (!game || !spriteRenderer) return;
    const float h = CameraScript::halfHeight();
    const platform::Vec2 p = transform().position().xy();
    // Checked before the game state, so a walker still leaves the screen when no match is being
    // played.
    if (play::beyondRightOrBottom(*spriteRenderer, p, h)) {
        tropLoin();
        return;
    }
    const int gs = game->gameState;
    // savior makes this pay once per activation, and a struck girl is kept out by state 1.
    if (state == 0 && gs == 1 && p.x >= play::kArrival && !savior) {
        savior = true;
        game->activeCoinsSavior();
    }
    if (state == 0 && gs == 1 && play::tappedInPlay() && play::inStrikeZone(p.x)) bam();
    if (state == 0) {
        // Frame time in real seconds, so walking speed and time scale are divided in: 2.5 / (100 ×
        // 0.4784 × 1) is about 0.052 s a frame, and half the time scale doubles it.
        const float interval = tempsAnim / (100 * game->vitesseZombie * Time::timeScale());
        if (Time::realtimeSinceStartup() - tempsPasseeAnim >= interval) {
            quelleImageJoue = (quelleImageJoue + 1) % tailleAnim;
            showFrame(quelleImageJoue);
            tempsPasseeAnim = Time::realtimeSinceStartup();
        }
    }
    float alpha = 1;
    if (state == 1 && play::fadeAlpha(p.y, h, 0.43f, 0.1f, alpha)) spriteRenderer->setAlpha(alpha);
}

void GirlScript::bam() {
    auto* game = GameControl::instance;
    const platform::Vec2 p = transform().position().xy();
    state = 1;
    if (rb2d) play::throwStruck(*rb2d);
    if (spriteRenderer) spriteRenderer->setSortingLayerName("ZombieFront");
    platform::Trace::event("strike", {{"tag", gameObject().tag()}, {"x", p.x}});
    // Innocents 0–5 are passed on as kinds 10–15.
    if (game) game->departTete(type + 10, salve, p.x, p.y, false, false);
    // Shown directly because showFrame(50) would ask for "50", without the leading zero.
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, "050");
    transform().translate({0.07f, -0.04f, 0});
    if (auto* s = SoundsControl::instance) {
        s->playBamSound();
        s->playInnocentSound(Variables::instance && Variables::instance->getInnocentsGirl(type));
    }
    if (game && game->cameraScript) game->cameraScript->hit();
}

// Only an unstruck innocent whose salve is 1 launches the next salvo, and her object is already
// inactive when that happens.
void GirlScript::tropLoin() {
    gameObject().setActive(false);
    if (salve == 1 && state == 0 && GameControl::instance) GameControl::instance->lancementSalve(false);
}
