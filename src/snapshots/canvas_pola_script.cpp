/*
 * Picks an item priced at one video, offers it on a card and unlocks it once the video has paid.
 * DoisJeActivePola has to run before ActivePola, because it stores the screen name in dou, which
 * later decides whether closing the card also restarts the scene. ActivePola fills cartes, type
 * and numero in step, so quelContent indexes the three lists together. ClickVideo raises
 * peutValideVideo before asking for the video, and ValideVideo pays out only while that flag is
 * up.
 */
#include "snapshots/canvas_pola_script.h"

#include "audio/sounds_control.h"
#include "flow/canvas_pop_up_script.h"
#include "flow/canvas_transition_script.h"
#include "platform/driver.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "rewards/ads_control.h"
#include "snapshots/pola_script.h"
#include "state/variables.h"

CanvasPolaScript* CanvasPolaScript::instance = nullptr;

namespace {
constexpr int kOneVideo = 1;  // price code of an item one video away from unlocking
constexpr int kPolaReward = 6000;

void clickSound() {
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
}
}

void CanvasPolaScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    platform::driverHooks().dumpState["CanvasPolaScript"] = [this] { return dumpState(); };
}

void CanvasPolaScript::onDestroy() {
    // A duplicate destroyed by awake also passes here; without this test it would clear the
    // survivor's pointer and remove its dump hook, which captures the survivor's this.
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase("CanvasPolaScript");
}

// Recounts from zero on each call, so an item unlocked since the last call drops out. Without
// Variables the count stays 0.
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
        // Once the flag is set, later calls return false while it stays set. With no candidate the
        // flag is still set, but the counter below does not advance.
        if (vars->isPolaHome() || !IsContentDispo()) {
            vars->setPolaHome();
            return false;
        }
        vars->setPolaHome();
        vars->augmentQuandPolaHome();
        // Counts of 1 and 2 return false; 3 resets the counter and opens the card.
        if (vars->getQuandPolaHome() > 2) {
            vars->ResetQuandPolaHome();
            return true;
        }
        return false;
    }
    if (where == "gameoverScreen") {
        // The time is stored only when the offer is accepted, so a refusal does not lengthen the
        // wait. With a wait of 120 seconds and a last offer at 300, a call at 419 is refused and
        // one at 420 passes.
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
    if (cartes.empty()) {
        // Nothing left to offer (bought in the meantime): the card closes, and a game over goes on
        // to the run the player chose.
        hide();
        if (dou == "gameoverScreen") closeScreen();
        return;
    }
    // ValideVideo reads this index again after the video, so the lists must stay unchanged while
    // the card is open.
    quelContent = platform::Random::range(0, static_cast<int>(cartes.size()));
    const auto item = static_cast<std::size_t>(quelContent);
    if (polaScript) polaScript->Activation(type[item], cartes[item]);
    platform::Trace::event("pola", {{"where", dou}, {"item", cartes[item]}});
}

void CanvasPolaScript::ClickVideo() {
    clickSound();
    auto* ads = AdsControl::instance;
    if (!ads || !ads->rewardedReady(true)) {
        popUp();
        return;
    }
    // Raised before the request, so a reward paid from inside showRewarded would still be
    // accepted.
    peutValideVideo = true;
    ads->showRewarded(kPolaReward);
}

// A video asked for and not yet paid is forgotten with the card: its reward, if it comes later,
// pays nothing.
void CanvasPolaScript::clickQuit() {
    clickSound();
    peutValideVideo = false;
    if (dou == "gameoverScreen") closeScreen();
    else hide();
}

void CanvasPolaScript::popUp() {
    if (CanvasPopUpScript::instance) CanvasPopUpScript::instance->Active("INTERNET");
}

void CanvasPolaScript::hide() {
    if (pola) pola->setActive(false);
}

// Goes through the transition overlay when there is one, otherwise reloads the active scene
// directly.
void CanvasPolaScript::closeScreen() {
    if (auto* overlay = CanvasTransitionScript::instance) overlay->fermeture("restart");
    else engine().loadScene(engine().activeSceneName());
}

nlohmann::ordered_json CanvasPolaScript::dumpState() const {
    return {{"dou", dou},
            {"cartes", cartes},
            {"type", type},
            {"numero", numero},
            {"quelContent", quelContent},
            {"combienDispo", combienDispo},
            {"peutValideVideo", peutValideVideo},
            {"open", pola && pola->activeSelf()}};
}

void CanvasPolaScript::ValideVideo() {
    if (!peutValideVideo) return;
    // Lowered before the payout, so a second call for the same video does nothing.
    peutValideVideo = false;
    hide();
    auto* vars = Variables::instance;
    const auto item = static_cast<std::size_t>(quelContent);
    // The bounds test also covers empty lists. With character 2 and weapon 5 on offer, quelContent
    // 1 gives type "weapon" and numero 5, the catalogue index rather than the list position.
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
    // Restarts the scene whatever dou holds, unlike clickQuit, which only hides the card outside
    // the game-over screen.
    closeScreen();
}
