#include "snapshots/canvas_pola_script.h"

#include "audio/sounds_control.h"
#include "flow/canvas_transition_script.h"
#include "platform/random.h"
#include "platform/time.h"
#include "state/variables.h"

CanvasPolaScript* CanvasPolaScript::instance = nullptr;

namespace {
constexpr int kOneVideo = 1;  // price code of an item one video away from unlocking
}

void CanvasPolaScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
}

void CanvasPolaScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

bool CanvasPolaScript::IsContentDispo() {
    combienDispo = 0;
    auto* vars = Variables::instance;
    if (!vars) return false;
    for (int i = 0; i < vars->combienCharacters(); ++i)
        if (vars->getCharacterPrice(i) == kOneVideo) ++combienDispo;
    for (int i = 0; i < vars->combienWeapons(); ++i)
        if (vars->getWeaponPrice(i) == kOneVideo) ++combienDispo;
    return combienDispo > 0;
}

bool CanvasPolaScript::DoisJeActivePola(const std::string& where) {
    dou = where;
    auto* vars = Variables::instance;
    if (!vars) return false;
    if (where == "startScreen") {
        if (vars->isPolaHome() || !IsContentDispo()) {
            vars->setPolaHome();
            return false;
        }
        vars->setPolaHome();
        vars->augmentQuandPolaHome();
        if (vars->getQuandPolaHome() > 2) {
            vars->ResetQuandPolaHome();
            return true;
        }
        return false;
    }
    if (where == "gameoverScreen") {
        if (IsContentDispo() &&
            platform::Time::realtimeSinceStartup() - vars->getTempsPolaRestart() >= vars->GetTempsAttentePolaRestartFirebase()) {
            vars->setTempsPolaRestart();
            return true;
        }
    }
    return false;
}

void CanvasPolaScript::ActivePola() {
    if (pola) pola->setActive(true);
    cartes.clear();
    type.clear();
    numero.clear();
    auto* vars = Variables::instance;
    if (!vars) return;
    for (int i = 0; i < vars->combienCharacters(); ++i)
        if (vars->getCharacterPrice(i) == kOneVideo) {
            cartes.push_back(vars->getStringAvatar(i));
            type.push_back("avatar");
            numero.push_back(i);
        }
    for (int i = 0; i < vars->combienWeapons(); ++i)
        if (vars->getWeaponPrice(i) == kOneVideo) {
            cartes.push_back(vars->getStringWeapon(i));
            type.push_back("weapon");
            numero.push_back(i);
        }
    if (!cartes.empty()) quelContent = platform::Random::range(0, static_cast<int>(cartes.size()));
}

void CanvasPolaScript::ValideVideo() {
    if (!peutValideVideo) return;
    peutValideVideo = false;
    if (pola) pola->setActive(false);
    auto* vars = Variables::instance;
    const auto item = static_cast<std::size_t>(quelContent);
    if (vars && item < type.size() && item < numero.size()) {
        if (type[item] == "avatar") {
            vars->retireVideoCharacter(numero[item]);
            vars->setCharacter(numero[item]);
        } else if (type[item] == "weapon") {
            vars->retireVideoWeapon(numero[item]);
            vars->setWeapon(numero[item]);
        }
    }
    if (SoundsControl::instance) SoundsControl::instance->playValidationSound();
    if (CanvasTransitionScript::instance) CanvasTransitionScript::instance->fermeture("restart");
}
