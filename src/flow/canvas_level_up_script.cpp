#include "flow/canvas_level_up_script.h"

#include <array>

#include "flow/canvas_transition_script.h"
#include "platform/driver.h"
#include "platform/picture_preloader.h"
#include "play/game_control.h"
#include "scenery/scenery_elements.h"
#include "state/variables.h"

CanvasLevelUpScript* CanvasLevelUpScript::instance = nullptr;

namespace {

// The stage sequence: after the k-th change (Level k) the run plays on kStageAfter[k] and the
// step's points come from entry kEntryOfStep[k] of Variables.palierDepart.
constexpr std::array<int, 7> kStageAfter{3, 2, 6, 4, 0, 5, 1};
constexpr std::array<int, 5> kEntryOfStep{3, 4, 0, 5, 1};

}  // namespace

void CanvasLevelUpScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
    platform::driverHooks().dumpState["CanvasLevelUpScript"] = [this] { return dumpState(); };
}

// After every object of the first scene woke, so the state object has read its thresholds.
void CanvasLevelUpScript::start() {
    if (instance == this) reset();
}

void CanvasLevelUpScript::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase("CanvasLevelUpScript");
}

nlohmann::ordered_json CanvasLevelUpScript::dumpState() const {
    nlohmann::ordered_json j;
    j["palier"] = palier;
    j["palierChanger"] = palierChanger;
    j["doitChanger"] = doitChanger;
    j["Level"] = Level;
    j["points"] = points;
    j["marche"] = marche;
    j["transition"] = transition;
    return j;
}

void CanvasLevelUpScript::update() {
    if (instance == this) checkThreshold();
}

// A step ends when the score of a run in play reaches the threshold; the change itself waits for
// a clear field (the match controller calls setLevelUp).
void CanvasLevelUpScript::checkThreshold() {
    const GameControl* match = GameControl::instance;
    if (!match || match->gameState != 1 || match->score < palier) return;
    if (doitChanger || transition || palierChanger) return;
    if (Level >= 0 && Level < static_cast<int>(kEntryOfStep.size())) {
        palier = Variables::instance ? Variables::instance->getPalierDepart(kEntryOfStep[static_cast<std::size_t>(Level)])
                                     : palier;
    } else if (Level == static_cast<int>(kEntryOfStep.size())) {
        palier = kLastThreshold;
    }
    marche = true;
    palierChanger = true;
    doitChanger = true;
    Level += 1;
    // The stage's disco and slow-motion pictures (unless showing) and the rest held for later go
    // before the next stage's come in; the clouds and the plane, back before they fly in.
    platform::releasePicturesAskedFor();
    if (CanvasTransitionScript::instance) platform::preloadPicturesOf(CanvasTransitionScript::instance->gameObject());
}

void CanvasLevelUpScript::lancementNextDecor() {
    Variables* vars = Variables::instance;
    if (vars && Level >= 1 && Level < static_cast<int>(kStageAfter.size()))
        vars->setDeco(false, kStageAfter[static_cast<std::size_t>(Level)]);
    palierChanger = false;
    if (GameControl::instance) palier += GameControl::instance->score;
    points += 1;
    platform::Trace::event("stage", {{"deco", vars ? vars->quelleDeco : -1}, {"level", Level}});
    if (vars) vars->setReload(5);
    engine().loadScene("GameScene");
}

void CanvasLevelUpScript::prechargeNextDecor() const {
    if (Level >= 1 && Level < static_cast<int>(kStageAfter.size()))
        decor::prechargeDecor(kStageAfter[static_cast<std::size_t>(Level)]);
}

bool CanvasLevelUpScript::nextDecorArrived() const {
    if (Level < 1 || Level >= static_cast<int>(kStageAfter.size())) return true;
    return decor::decorArrived(kStageAfter[static_cast<std::size_t>(Level)]);
}

void CanvasLevelUpScript::reset() {
    palierChanger = false;
    doitChanger = false;
    marche = false;
    Level = 0;
    points = 2;
    if (Variables::instance) palier = Variables::instance->getPalierDepart(2);
}

// The bonus only rises when a change is carried out (lancementNextDecor), so undoing a change that
// never happened lowers the change count alone: a continued run keeps the bonus it was playing for.
void CanvasLevelUpScript::neDoitPasChanger() {
    if (palierChanger) Level -= 1;
    palierChanger = false;
    doitChanger = false;
}

void CanvasLevelUpScript::setLevelUp() {
    if (transition) return;
    transition = true;
    doitChanger = false;
    if (CanvasTransitionScript::instance) CanvasTransitionScript::instance->fermetureLevelUp();
}
