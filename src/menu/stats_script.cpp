/*
 * Runs the upgrades screen around one piece of state, quelleStat, the selected ability. Selecting
 * a card sets it; the buy buttons, the rewarded-video result and the text refresh all act on it
 * and do nothing while it is empty. Coins buy a level at once, while videos are counted off one at
 * a time against the same price. After either, the banner and the card text are refreshed from
 * Variables, which holds the levels, prices and coins.
 */
#include "menu/stats_script.h"

#include "audio/sounds_control.h"
#include "flow/canvas_pop_up_script.h"
#include "flow/canvas_transition_script.h"
#include "menu/bandeau_infos_stats_script.h"
#include "menu/camera_stats_script.h"
#include "menu/need_coins_script.h"
#include "menu/validation_script.h"
#include "menu/video_moins_script.h"
#include "platform/driver.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "rewards/ads_control.h"
#include "state/variables.h"

StatsScript* StatsScript::instance = nullptr;

namespace {

constexpr const char* kStats[] = {"dodgeThis", "savior", "partyBeast"};

void click() {
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
}

std::string cardText(const std::string& quelle, int level, int n) {
    const std::string number = std::to_string(n);
    // The wording depends on the level: the last level has its own line breaks, and level 1 uses
    // the singular.
    const bool full = level == Variables::combienNiveauxStat;
    if (quelle == "dodgeThis")
        return full ? "\n" + number + "% chance\nto dodge a zombie" : "\n" + number + "% chance to dodge\na zombie";
    if (quelle == "savior")
        return full ? "\nSaving innocent\ngives " + number + " coins"
                    : "\nSave an innocent\ngives " + number + " " + (level == 1 ? "coin" : "coins");
    return full ? "\n" + number + " more zombies\nin disco mode"
                : "\n" + number + " more " + (level == 1 ? "zombie" : "zombies") + " in\ndisco mode";
}

// The next level's price; 0 once the ability is full (no entry to read past the last level).
int nextPrice(Variables& vars, const std::string& quelle) {
    return vars.getStatLevel(quelle) < Variables::combienNiveauxStat ? vars.getStatPrice(quelle) : 0;
}

}  // namespace

void StatsScript::awake() {
    // A duplicate leaves before registering, so the first instance keeps the pointer and the dump
    // hook.
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    platform::driverHooks().dumpState["StatsScript"] = [this] { return dumpState(); };
    // Repaired before the loop below reads levels and powers from those tables.
    if (Variables::instance) Variables::instance->repairStatTables();
    for (const char* quelle : kStats) {
        // gereText writes the card of the selected ability, so each one is selected in turn to
        // fill all three texts. The selection is cleared afterwards, so the screen opens with
        // nothing chosen.
        quelleStat = quelle;
        gereText();
    }
    quelleStat.clear();
}

void StatsScript::onDestroy() {
    // A destroyed duplicate must not unregister the live instance.
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase("StatsScript");
}

void StatsScript::update() {
    if (instance == this && platform::Input::getKeyDown(platform::Key::Escape)) clickQuit();
}

void StatsScript::clickStat(const std::string& quelle) {
    // Set first, because gereText reads it.
    quelleStat = quelle;
    click();
    if (bandeauInfosStatsScript) bandeauInfosStatsScript->gere();
    gereText();
}

// Refuses a purchase while more than one finger is down or while the validation effect is fading,
// which keeps a quick second press from buying again.
bool StatsScript::canBuy() const {
    if (platform::Input::touchCount() > 1) return false;
    return !(validationScript && validationScript->state == ValidationScript::kFading);
}

void StatsScript::buttonBuyCoinsClicked() {
    auto* vars = Variables::instance;
    if (!vars || quelleStat.empty() || !canBuy()) return;
    const int price = nextPrice(*vars, quelleStat);
    if (price <= 0) return;
    // Having exactly the price is enough. With 200 coins and a price of 300, the camera shakes,
    // the counter blinks and nothing is spent.
    if (vars->coins < price) {
        if (cam) cam->ShakeIt();
        if (needCoinsScript) needCoinsScript->clignote();
        return;
    }
    click();
    vars->coins -= price;
    vars->saveGame();
    vars->acheteStat(quelleStat);
    // The level is read after the purchase, but price is the amount just paid.
    platform::Trace::event("upgrade", {{"stat", quelleStat},
                                       {"level", vars->getStatLevel(quelleStat)},
                                       {"price", price},
                                       {"coins", vars->coins}});
    refresh();
    if (validationScript) validationScript->death();
}

void StatsScript::buttonBuyVideosClicked() {
    auto* vars = Variables::instance;
    if (!vars || quelleStat.empty() || !canBuy()) return;
    click();
    // Checked after the click sound, so a full ability still clicks but offers no video.
    if (nextPrice(*vars, quelleStat) <= 0) return;
    // Nothing is granted here; the video is counted in validationVideoStat. With no video ready,
    // the connection pop-up opens instead.
    if (AdsControl::instance && AdsControl::instance->rewardedReady(true)) AdsControl::instance->showRewarded(kRewardCode);
    else popUp();
}

// Counts one watched video against the selected ability, which must still be selected when the
// video ends.
void StatsScript::validationVideoStat() {
    auto* vars = Variables::instance;
    if (!vars || quelleStat.empty()) return;
    const int price = nextPrice(*vars, quelleStat);
    if (price <= 0) return;  // already full: nothing left to count the video against
    // Tested on the price before this video is taken off: at 3 the video-count effect plays, at 1
    // this is the last video and the validation effect plays.
    if (price > 1) {
        if (videoMoinsScript) videoMoinsScript->up();
    } else if (validationScript) {
        validationScript->death();
    }
    vars->retireVideoStat(quelleStat);
    // Unlike a coin purchase, this traces the price left after the video, or 0 if the ability is
    // now full.
    platform::Trace::event("upgrade", {{"stat", quelleStat},
                                       {"level", vars->getStatLevel(quelleStat)},
                                       {"price", nextPrice(*vars, quelleStat)},
                                       {"coins", vars->coins}});
    refresh();
}

void StatsScript::refresh() {
    if (bandeauInfosStatsScript) bandeauInfosStatsScript->gere();
    gereText();
}

void StatsScript::gereText() {
    auto* vars = Variables::instance;
    // With no ability selected textOf returns null, and the method ends without touching a card.
    platform::Text* text = textOf(quelleStat);
    if (!vars || !text) return;
    const int level = vars->getStatLevel(quelleStat);
    // A full ability shows its in-game power, any other level the value meant for the text.
    const int n = level == Variables::combienNiveauxStat ? vars->getStatPowerGame(quelleStat)
                                                         : vars->getStatPowerText(quelleStat);
    text->setText(cardText(quelleStat, level, n));
}

platform::Text* StatsScript::textOf(const std::string& quelle) const {
    if (quelle == "dodgeThis") return textDodgeThis;
    if (quelle == "savior") return textSavior;
    if (quelle == "partyBeast") return textPartyBeast;
    return nullptr;
}

void StatsScript::clickQuit() {
    click();
    if (CanvasTransitionScript::instance) CanvasTransitionScript::instance->fermeture("quitStats");
}

void StatsScript::clickCoins() {
    auto* vars = Variables::instance;
    // Adds 100 coins only while Variables enables the free-coins button.
    if (!vars || !vars->isButtonFreeCoins()) return;
    vars->coins += 100;
    vars->saveGame();
}

void StatsScript::popUp() {
    if (CanvasPopUpScript::instance) CanvasPopUpScript::instance->Active("INTERNET");
}

nlohmann::ordered_json StatsScript::dumpState() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["quelleStat"] = quelleStat;
    auto* vars = Variables::instance;
    // Lists every ability whatever is selected; without Variables, levels and prices read 0.
    for (const char* quelle : kStats) {
        nlohmann::ordered_json stat = nlohmann::ordered_json::object();
        stat["level"] = vars ? vars->getStatLevel(quelle) : 0;
        stat["price"] = vars ? nextPrice(*vars, quelle) : 0;
        const platform::Text* text = textOf(quelle);
        stat["text"] = text ? text->text() : "";
        j[quelle] = stat;
    }
    return j;
}
