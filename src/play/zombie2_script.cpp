#include "play/zombie2_script.h"

#include "audio/sounds_control.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "play/camera_script.h"
#include "play/dodge_script.h"
#include "play/game_control.h"
#include "state/variables.h"

using platform::Random;
using platform::Time;

void Zombie2Script::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
}

platform::GameObject* Zombie2Script::overlay() const {
    return gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
}

void Zombie2Script::showFrame(const std::string& name) {
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, name);
}

void Zombie2Script::activation(int salveValue, bool discoValue, int layerOrder) {
    gameObject().setActive(true);
    salve = salveValue;
    disco = discoValue;
    state = 0;
    spriteSheet = play::loadSheet(std::string("Zombies/Zombie2/") + (disco ? "Disco/" : "Standard/"));
    quelleImageJoue = 0;
    showFrame("0");
    tempsPasseeAnim = Time::realtimeSinceStartup();
    const float v = GameControl::instance ? GameControl::instance->vitesseZombie : 0.4784f;
    if (rb2d) play::startWalking(*rb2d, 2 * v);
    if (spriteRenderer) {
        spriteRenderer->setSortingLayerName("ZombieBack");
        spriteRenderer->setSortingOrder(layerOrder);
        spriteRenderer->setColor(platform::Color::white());
    }
    if (auto* eating = overlay()) eating->setActive(false);
    const int power = Variables::instance ? Variables::instance->getStatPowerGame("dodgeThis") : 0;
    dodgeThis = Random::range(0, 101) <= power;
    dodgeStarted = false;
    if (SoundsControl::instance) SoundsControl::instance->playRapideSound();
}

void Zombie2Script::update() {
    auto* game = GameControl::instance;
    if (!game || !spriteRenderer) return;
    const float h = CameraScript::halfHeight();
    const platform::Vec2 p = transform().position().xy();
    if (play::beyondRightOrBottom(*spriteRenderer, p, h)) {
        tropLoin();
        return;
    }
    const int gs = game->gameState;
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
    if (state == 0 && gs == 1 && play::tappedInPlay() && play::inStrikeZone(p.x)) bam();
    if (state == 0) {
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

void Zombie2Script::bam() {
    auto* game = GameControl::instance;
    const platform::Vec2 p = transform().position().xy();
    state = 1;
    if (rb2d) play::throwStruck(*rb2d);
    if (spriteRenderer) spriteRenderer->setSortingLayerName("ZombieFront");
    platform::Trace::event("strike", {{"tag", gameObject().tag()}, {"x", p.x}});
    if (game) game->departTete(2, salve, p.x - 0.04f, p.y + 0.04f, disco, false);
    showFrame("6");
    transform().translate({0, -0.09f, 0});
    if (auto* s = SoundsControl::instance) {
        s->playBamSound();
        s->stopRapideSound();
    }
    if (game) game->Hit();
}

void Zombie2Script::bouffe() {
    auto* game = GameControl::instance;
    const platform::Vec2 p = transform().position().xy();
    const float vx = rb2d ? rb2d->velocity().x : 0;
    state = 10;
    if (game) game->death(vx, 2, p.x, p.y);
    if (auto* eating = overlay()) {
        eating->setActive(true);
        if (auto* r = eating->getComponent<platform::SpriteRenderer>()) play::show(*r, spriteSheet, "21");
    }
    showFrame("20");
    if (spriteRenderer) spriteRenderer->setSortingLayerName("ZombieBack");
    if (rb2d) rb2d->setVelocity({2 * vx, 2 * vx * 0.125f});
}

void Zombie2Script::tropLoin() {
    gameObject().setActive(false);
    if (salve == 1 && (state == 0 || state == 10) && GameControl::instance) GameControl::instance->lancementSalve(disco);
    if (SoundsControl::instance) SoundsControl::instance->stopRapideSound();
}
