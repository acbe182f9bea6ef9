/*
 * Blinks the arrow by stepping through timed states. start() either counts this load and begins
 * the sequence or goes to state 10, which switches the arrow off once play runs. update() moves
 * one state on when the real time since the last step reaches that state's wait, so slow motion
 * does not stretch the blinks.
 */
#include "play/fleche_script.h"

#include "play/game_control.h"
#include "state/variables.h"

using platform::Time;

namespace {
constexpr int kScoreLimit = 4;
constexpr int kLoads = 3;
int matchScore() { return GameControl::instance ? GameControl::instance->score : 0; }
}  // namespace

void FlecheScript::start() {
    auto* vars = Variables::instance;
    if (matchScore() <= kScoreLimit && vars && vars->combienFleche < kLoads) {
        vars->augmentFleche();
        temps = Time::realtimeSinceStartup();
    } else {
        state = 10;
    }
}

void FlecheScript::gestionFleche() {
    // No wait: the arrow shows at the next update in play, since any elapsed time reaches 0.
    quandDemare = 0;
    state = 0;
}

void FlecheScript::showArrow(bool visible) {
    if (fleche) fleche->transform().setLocalScale(visible ? platform::Vec3{1, 1, 1} : platform::Vec3{0, 0, 0});
}

void FlecheScript::update() {
    if (matchScore() > kScoreLimit) state = 10;
    if (!GameControl::instance || GameControl::instance->gameState != 1) return;
    const float now = Time::realtimeSinceStartup();
    const float elapsed = now - temps;
    auto step = [&](float wait, bool visible, int next) {
        if (elapsed < wait) return;
        showArrow(visible);
        state = next;
        temps = now;
    };
    // Even states show the arrow and odd ones hide it: 0.35 s on, 0.25 s off, three times over.
    switch (state) {
    case 0: step(quandDemare, true, 1); break;
    case 1: step(0.35f, false, 2); break;
    case 2: step(0.25f, true, 3); break;
    case 3: step(0.35f, false, 4); break;
    case 4: step(0.25f, true, 5); break;
    case 5: step(0.35f, false, 6); break;
    case 10:
        if (fleche) fleche->setActive(false);
        gameObject().setActive(false);
        break;
    default: break;
    }
}
