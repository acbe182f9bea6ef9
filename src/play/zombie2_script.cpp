/*
 * Runs a walker whose siren follows it: activation() starts the sound, and both bam() and
 * tropLoin() stop it. A single bam() sends the head off and drops the body a little, while walking
 * in and eating are left to the shared walker code.
 */
#include "play/zombie2_script.h"

#include "audio/sounds_control.h"
#include "play/game_control.h"

void Zombie2Script::activation(int salveValue, bool discoValue, int layerOrder) {
    beginActivation(salveValue, discoValue);
    walkIn(disco ? "Zombies/Zombie2/Disco/" : "Zombies/Zombie2/Standard/", 2, layerOrder);
    if (SoundsControl::instance) SoundsControl::instance->playRapideSound();
}

void Zombie2Script::bam() {
    auto* game = GameControl::instance;
    const platform::Vec2 p = transform().position().xy();
    beginStrike();
    platform::Trace::event("strike", {{"tag", gameObject().tag()}, {"x", p.x}, {"dodge", dodgeThis}});
    if (game) game->departTete(2, salve, p.x - 0.04f, p.y + 0.04f, disco, false);
    showFrame("6");
    transform().translate({0, -0.09f, 0});
    if (auto* s = SoundsControl::instance) {
        s->playBamSound();
        s->stopRapideSound();
    }
    if (game) game->Hit();
}

void Zombie2Script::bouffe() { eatCharacter(2, "21", "20"); }

// The base class handles the leaving itself; the override is there so that the siren does not play
// on after the zombie.
void Zombie2Script::tropLoin() {
    WalkerScript::tropLoin();
    if (SoundsControl::instance) SoundsControl::instance->stopRapideSound();
}

void Zombie2Script::preloadPictures() {
    play::loadSheet("Zombies/Zombie2/Standard/");
    play::loadSheet("Zombies/Zombie2/Disco/");
}
