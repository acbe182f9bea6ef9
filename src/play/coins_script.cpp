#include "play/coins_script.h"

#include "platform/random.h"
#include "platform/render.h"

using platform::Time;

void CoinsScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    spriteSheet = play::loadSheet("Coins/");
}

void CoinsScript::activation() {
    gameObject().setActive(true);
    quelleImageJoue = platform::Random::range(0, tailleAnim);
    if (spriteRenderer) play::show(*spriteRenderer, spriteSheet, std::to_string(quelleImageJoue));
    tempsPasseeAnim = Time::realtimeSinceStartup();
}

void CoinsScript::update() {
    if (!spriteRenderer) return;
    if (Time::realtimeSinceStartup() - tempsPasseeAnim >= tempsAnim / Time::timeScale()) {
        quelleImageJoue = (quelleImageJoue + 1) % tailleAnim;
        play::show(*spriteRenderer, spriteSheet, std::to_string(quelleImageJoue));
        tempsPasseeAnim = Time::realtimeSinceStartup();
    }
}
