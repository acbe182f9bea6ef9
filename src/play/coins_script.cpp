/*
 * Spins a coin picture on either a world sprite or a UI image. awake() looks for the image only
 * when there is no sprite renderer, and showFrame() writes to whichever was found. activation()
 * switches the object on and picks a starting frame, from which update() cycles.
 */
#include "play/coins_script.h"

#include "platform/random.h"
#include "platform/render.h"
#include "platform/ui.h"

using platform::Time;

void CoinsScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    if (!spriteRenderer) image = gameObject().getComponent<platform::Image>();
    spriteSheet = play::loadSheet("Coins/");
}

void CoinsScript::activation() {
    gameObject().setActive(true);
    // A random start keeps coins activated together from all turning in step.
    quelleImageJoue = platform::Random::range(0, tailleAnim);
    showFrame();
    tempsPasseeAnim = Time::realtimeSinceStartup();
}

void CoinsScript::update() {
    if (!spriteRenderer && !image) return;
    if (Time::realtimeSinceStartup() - tempsPasseeAnim >= tempsAnim / Time::timeScale()) {
        quelleImageJoue = (quelleImageJoue + 1) % tailleAnim;
        showFrame();
        tempsPasseeAnim = Time::realtimeSinceStartup();
    }
}

void CoinsScript::showFrame() {
    const std::string name = std::to_string(quelleImageJoue);
    if (spriteRenderer) {
        play::show(*spriteRenderer, spriteSheet, name);
    } else if (image) {
        const auto it = spriteSheet.find(name);
        if (it != spriteSheet.end()) image->setSprite(it->second);
    }
}
