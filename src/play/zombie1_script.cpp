/*
 * Drives a walker by two values: vies, the strikes it has left, and state, which fixedUpdate()
 * brings back from stunned to walking. bam() branches on vies before lowering it, so activation()
 * has to reset both vies and chrono before each walk. The first strike and tropLoin() can each
 * bring on the next salvo, and vies tells which of them does.
 */
#include "play/zombie1_script.h"

#include "audio/sounds_control.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "play/game_control.h"

namespace {
float speed() { return GameControl::instance ? GameControl::instance->vitesseZombie : 0.4784f; }
}  // namespace

void Zombie1Script::activation(int salveValue, bool discoValue, int layerOrder) {
    beginActivation(salveValue, discoValue);
    vies = 3;
    chrono = 0;
    walkIn(disco ? "Zombies/Zombie1/Disco/" : "Zombies/Zombie1/Standard/", 1, layerOrder);
}

// A strike sets chrono to 0. Five calls count it up to 5 and the sixth restores frame 0 and state
// 0; a second strike during the stun starts the count again.
void Zombie1Script::fixedUpdate() {
    if (state != 2) return;
    if (chrono == 5) {
        showFrame("0");
        state = 0;
    }
    chrono += 1;
}

void Zombie1Script::bam() {
    auto* game = GameControl::instance;
    const platform::Vec2 p = transform().position().xy();
    platform::Trace::event("strike", {{"tag", gameObject().tag()}, {"x", p.x}, {"dodge", dodgeThis}});
    if (vies == 3 && game) game->departSalveGrosZombie(disco);
    if (vies == 3 || vies == 2) {
        showFrame("13");
        chrono = 0;
        state = 2;
        transform().translate({-0.05f, 0, 0});
        if (rb2d) rb2d->setVelocity({speed() / 3, 0});
    } else if (vies == 1) {
        state = 1;
        // p was read before the shift below, so the head leaves from where the zombie was struck.
        if (game) game->departTete(1, salve, p.x - 0.04f, p.y + 0.15f, disco, false);
        if (rb2d) play::throwStruck(*rb2d);
        transform().translate({0.04f, 0, 0});
        if (spriteRenderer) spriteRenderer->setSortingLayerName("ZombieFront");
        showFrame("12");
    }
    vies -= 1;
    if (SoundsControl::instance) SoundsControl::instance->playBamSound();
    if (game) game->Hit();
}

void Zombie1Script::bouffe() {
    auto* game = GameControl::instance;
    const platform::Vec2 p = transform().position().xy();
    const float v = speed();
    state = 10;
    if (game) game->death(v, 1, p.x, p.y);
    if (auto* eating = overlay()) {
        eating->setActive(true);
        if (auto* r = eating->getComponent<platform::SpriteRenderer>()) play::show(*r, spriteSheet, "21");
    }
    showFrame("20");
    if (spriteRenderer) spriteRenderer->setSortingLayerName("ZombieBack");
    // Climbs one unit for every twelve moved forward.
    if (rb2d) rb2d->setVelocity({2 * v, 2 * v / 12});
}

void Zombie1Script::tropLoin() {
    gameObject().setActive(false);
    // vies is still 3 only when no strike landed; after one, bam() has already called for the next
    // salvo.
    if (salve == 1 && vies == 3 && GameControl::instance) GameControl::instance->lancementSalve(disco);
}

void Zombie1Script::preloadPictures() {
    play::loadSheet("Zombies/Zombie1/Standard/");
    play::loadSheet("Zombies/Zombie1/Disco/");
}
