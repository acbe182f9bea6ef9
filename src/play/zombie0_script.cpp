#include "play/zombie0_script.h"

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

void Zombie0Script::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    rb2d = gameObject().getComponent<platform::Rigidbody2D>();
}

platform::GameObject* Zombie0Script::overlay() const {
    return gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
}

void Zombie0Script::showFrame(const std::string& name) {
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, name);
}

void Zombie0Script::activation(int salveValue, bool discoValue, int layerOrder) {
    gameObject().setActive(true);
    salve = salveValue;
    disco = discoValue;
    state = 0;
    const int stage = Variables::instance ? Variables::instance->quelleDeco : 3;
    type = Random::range(0, 4);
    if (type == 3) type = 10 + stage;
    tailleAnim = type == 11 ? 12 : 6;
    const std::string variant = disco ? "Disco/" : "Standard/";
    const std::string folder = type >= 10 ? "Zombies/Zombie0/Speciaux/" + std::to_string(stage) + "/" + variant
                                          : "Zombies/Zombie0/" + std::to_string(type) + "/" + variant;
    spriteSheet = play::loadSheet(folder);
    quelleImageJoue = 0;
    showFrame("0");
    tempsPasseeAnim = Time::realtimeSinceStartup();
    const float v = GameControl::instance ? GameControl::instance->vitesseZombie : 0.4784f;
    if (rb2d) play::startWalking(*rb2d, v);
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

void Zombie0Script::update() {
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

void Zombie0Script::bam() {
    auto* game = GameControl::instance;
    const platform::Vec2 p = transform().position().xy();
    state = 1;
    if (rb2d) play::throwStruck(*rb2d);
    if (spriteRenderer) spriteRenderer->setSortingLayerName("ZombieFront");
    type = -type;
    const bool brainDraw = Random::range(0, 8) == 0;
    const bool brain = brainDraw && salve == 1 && game && game->niveau > 2 && p.x >= 0.18f && p.x <= 0.24f && !disco;
    platform::Trace::event("strike", {{"tag", gameObject().tag()}, {"x", p.x}});
    if (game) game->departTete(type, salve, p.x - 0.06f, p.y + 0.02f, disco, brain);
    showFrame(brain ? "40" : "30");
    transform().translate({0.05f, 0, 0});
    if (SoundsControl::instance) SoundsControl::instance->playBamSound();
    if (game) game->Hit();
}

void Zombie0Script::bouffe() {
    auto* game = GameControl::instance;
    const platform::Vec2 p = transform().position().xy();
    const float vx = rb2d ? rb2d->velocity().x : 0;
    state = 10;
    if (game) game->death(vx, -type, p.x, p.y);
    if (auto* eating = overlay()) {
        eating->setActive(true);
        if (auto* r = eating->getComponent<platform::SpriteRenderer>()) play::show(*r, spriteSheet, "51");
    }
    showFrame("50");
    if (spriteRenderer) spriteRenderer->setSortingLayerName("ZombieBack");
    if (rb2d) rb2d->setVelocity({2 * vx, 2 * vx * 0.125f});
}

void Zombie0Script::tropLoin() {
    gameObject().setActive(false);
    if (salve == 1 && (state == 0 || state == 10) && GameControl::instance) GameControl::instance->lancementSalve(disco);
}
