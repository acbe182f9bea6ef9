#include "menu/stats_script.h"

#include "audio/sounds_control.h"
#include "flow/canvas_transition_script.h"
#include "platform/input.h"
#include "state/variables.h"

StatsScript* StatsScript::instance = nullptr;

void StatsScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
}

void StatsScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void StatsScript::update() {
    if (instance == this && platform::Input::getKeyDown(platform::Key::Escape)) clickQuit();
}

void StatsScript::clickQuit() {
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
    if (CanvasTransitionScript::instance) CanvasTransitionScript::instance->fermeture("quitStats");
}

void StatsScript::validationVideoStat() {
    if (!quelleStat.empty() && Variables::instance) Variables::instance->retireVideoStat(quelleStat);
}
