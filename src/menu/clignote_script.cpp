/*
 * Flips a shared value between 0 and 1 every fifteen fixed steps. A second instance destroys its
 * own object and does not count.
 */
#include "menu/clignote_script.h"

ClignoteScript* ClignoteScript::instance = nullptr;

void ClignoteScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
}

void ClignoteScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ClignoteScript::fixedUpdate() {
    if (instance != this) return;
    if (++temps < kStepsPerPhase) return;
    temps = 0;
    scale = scale == 0 ? 1.0f : 0.0f;
}
