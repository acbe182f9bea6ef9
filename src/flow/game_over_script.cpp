#include "flow/game_over_script.h"

#include "audio/sounds_control.h"
#include "flow/canvas_transition_script.h"
#include "rewards/ads_control.h"
#include "state/variables.h"

namespace {
constexpr int kWaitSteps = 121;
bool videoOnScreen() { return AdsControl::instance && AdsControl::instance->adsVisible; }
}  // namespace

void GameOverScript::fixedUpdate() {
    if (videoOnScreen()) return;
    temps += 1;
    if (state == 0 && temps >= kWaitSteps) {
        state = 22;
        showFinalButtons();
    }
}

void GameOverScript::showFinalButtons() {
    if (partiePlay) partiePlay->setActive(true);
    replaceRestart();
}

void GameOverScript::remet() {
    state = 22;
    showFinalButtons();
}

bool GameOverScript::clickOk() const { return state == 22 && !videoOnScreen(); }

void GameOverScript::replaceRestart() {
    platform::GameObject* anchor = posRestart ? posRestart : buttonRestart;
    if (!anchor) return;
    const platform::Vec3 p = anchor->transform().localPosition();
    anchor->transform().setLocalPosition({0, p.y, p.z});
}

void GameOverScript::clickRestart() {
    if (!clickOk()) return;
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
    if (Variables::instance) Variables::instance->setReload(1);
    reload();
}

// Without the transition overlay in the scene the game scene is reloaded straight away.
void GameOverScript::reload() {
    if (auto* overlay = CanvasTransitionScript::instance) overlay->fermeture("restart");
    else engine().loadScene(engine().activeSceneName());
}
