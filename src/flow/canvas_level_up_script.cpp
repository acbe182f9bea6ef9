#include "flow/canvas_level_up_script.h"

#include "flow/canvas_transition_script.h"
#include "state/variables.h"

CanvasLevelUpScript* CanvasLevelUpScript::instance = nullptr;

void CanvasLevelUpScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

// After every object of the first scene woke, so the state object has read its thresholds.
void CanvasLevelUpScript::start() {
    if (instance == this) reset();
}

void CanvasLevelUpScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CanvasLevelUpScript::reset() {
    palierChanger = false;
    doitChanger = false;
    marche = false;
    Level = 0;
    points = 2;
    if (Variables::instance) palier = Variables::instance->getPalierDepart(2);
}

void CanvasLevelUpScript::neDoitPasChanger() {
    if (palierChanger) {
        Level -= 1;
        points -= 1;
    }
    palierChanger = false;
    doitChanger = false;
}

void CanvasLevelUpScript::setLevelUp() {
    if (transition) return;
    transition = true;
    doitChanger = false;
    if (CanvasTransitionScript::instance) CanvasTransitionScript::instance->fermetureLevelUp();
}
