#include "play/zombie1_script.h"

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

namespace {
float speed() { return GameControl::instance ? GameControl::instance->vitesseZombie : 0.4784f; }
}  // namespace

void Zombie1Script::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
}

platform::GameObject* Zombie1Script::overlay() const {
    return gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
}

void Zombie1Script::showFrame(const std::string& name) {
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, name);
}

void Zombie1Script::activation(int salveValue, bool discoValue, int layerOrder) {
    gameObject().setActive(true);
    salve = salveValue;
    disco = discoValue;
    state = 0;
    vies = 3;
    chrono = 0;
    spriteSheet = play::loadSheet(std::string("Zombies/Zombie1/") + (disco ? "Disco/" : "Standard/"));
    quelleImageJoue = 0;
    showFrame("0");
    tempsPasseeAnim = Time::realtimeSinceStartup();
    if (rb2d) play::startWalking(*rb2d, speed());
    if (spriteRenderer) {
        spriteRenderer->setSortingLayerName("ZombieBack");
        spriteRenderer->setSortingOrder(layerOrder);
        spriteRenderer->setColor(platform::Color::white());
    }
    if (auto* eating = overlay()) eating->setActive(false);
    const int power = Variables::instance ? Variables::instance->getStatPowerGame("dodgeThis") : 0;
    dodgeThis = Random::range(0, 101) <= power;
    dodgeStarted = false;
}

void Zombie1Script::update() {
    auto* game = GameControl::instance;
    if (!game || !spriteRenderer) return;
    const float h = CameraScript::halfHeight();
    const platform::Vec2 p = transform().position().xy();
    if (play::beyondRightOrBottom(*spriteRenderer, p, h)) {
        tropLoin();
        return;
    }
    const int gs = game->gameState;
    // A stunned zombie does not eat until its stun is over.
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
    if (vies > 0 && state != 10 && gs == 1 && play::tappedInPlay() && play::inStrikeZone(p.x)) bam();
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
    platform::Trace::event("strike", {{"tag", gameObject().tag()}, {"x", p.x}});
    if (vies == 3 && game) game->departSalveGrosZombie(disco);
    if (vies == 3 || vies == 2) {
        showFrame("13");
        chrono = 0;
        state = 2;
        transform().translate({-0.05f, 0, 0});
        if (rb2d) rb2d->setVelocity({speed() / 3, 0});
    } else if (vies == 1) {
        state = 1;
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
    if (rb2d) rb2d->setVelocity({2 * v, 2 * v / 12});
}

void Zombie1Script::tropLoin() {
    gameObject().setActive(false);
    if (salve == 1 && vies == 3 && GameControl::instance) GameControl::instance->lancementSalve(disco);
}
