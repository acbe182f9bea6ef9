/*
 * Plays a coin shower as a state machine stepped by fixedUpdate(). go() and goDoubleCoins() set
 * the reward kind and the number of coins wanted, then begin() takes coins from the pool and
 * enters state 1. From there each phase method moves the state on when its own work is done, up to
 * 6, where nothing runs. coins and tempsTop run in parallel, one wait per coin, and pret counts
 * the coins that finished a phase until it reaches combien.
 */
#include "rewards/gift_coins_script.h"

#include <algorithm>
#include <string>

#include "audio/sounds_control.h"
#include "flow/double_coins_script.h"
#include "flow/pause_fond_script.h"
#include "platform/driver.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "play/coins_script.h"
#include "play/object_pooler.h"
#include "state/variables.h"

using platform::Vec3;

GiftCoinsScript* GiftCoinsScript::instance = nullptr;
int GiftCoinsScript::combien = 0;

namespace {

constexpr int kPopDelay = 30;  // steps a coin waits before it grows (less its own head start)
constexpr int kFlyDelay = 60;  // and before it flies
constexpr float kFlySpeed = 5;

// Only the width changes, so the amount unfolds sideways at full height.
void setScaleX(platform::GameObject* o, float x) {
    if (o) o->transform().setLocalScale({x, 1, 1});
}

float scaleX(const platform::GameObject* o) { return o ? o->transform().localScale().x : 1; }

}  // namespace

void GiftCoinsScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    platform::driverHooks().dumpState["GiftCoinsScript"] = [this] { return dumpState(); };
}

void GiftCoinsScript::onDestroy() {
    // A duplicate removed by awake() must leave the first instance and its dump hook alone.
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase("GiftCoinsScript");
}

// The gift's 50 coins are already in the purse (AdsControl::donneGift).
void GiftCoinsScript::go() {
    quelReward = 1;
    combien = kGiftShowerCoins;
    begin();
}

// The coins of the run a second time, into the purse and saved.
void GiftCoinsScript::goDoubleCoins() {
    coinsPartie = DoubleCoinsScript::instance ? DoubleCoinsScript::instance->getCoinsPartie() : 0;
    // Credited before the shower starts, so the payout does not depend on the animation reaching
    // its end.
    if (Variables::instance) Variables::instance->setDoubleCoins(coinsPartie);
    quelReward = 2;
    combien = coinsPartie;
    begin();
}

void GiftCoinsScript::begin() {
    const AmountSpot& spot = quelReward == 2 ? doubleCoinsAmount : giftAmount;
    if (gameObjectText) {
        gameObjectText->transform().setLocalPosition(spot.at);
        gameObjectText->setActive(true);
    }
    if (textCoins) textCoins->rectTransform().setSizeDelta({spot.width, textCoins->rectTransform().sizeDelta().y});
    if (gameObjectButton) gameObjectButton->setActive(true);
    // The group is active from the start but has no width until growAmount() opens it.
    setScaleX(gameObjectText, 0);
    tempsTop.clear();
    // A shower cut short by a new payout gives its coins back to the pool first.
    for (auto* coin : coins) coin->setActive(false);
    coins.clear();
    state = 1;
    pret = 0;
    if (pauseFondScript) pauseFondScript->activationGift();
    // Asks for up to combien coins and stops at the first one the pool refuses. Each coin starts
    // at scale 0 at a random spot near the middle, and its random head start keeps the coins from
    // popping up together.
    for (int i = 0; i < combien; ++i) {
        platform::GameObject* coin = ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject("Coins") : nullptr;
        if (!coin) break;
        if (coinsLayer) coin->setParent(coinsLayer);
        if (auto* spin = coin->getComponent<CoinsScript>()) spin->activation();
        else coin->setActive(true);
        const float x = platform::Random::range(-0.35f, 0.36f);
        const float y = platform::Random::range(-0.35f, 0.36f);
        coin->transform().setPosition({x, y, 0});
        coin->transform().setLocalScale({0, 0, 1});
        coins.push_back(coin);
        tempsTop.push_back(platform::Random::range(0, 20));
    }
    // The phases wait for pret to reach combien, so it must match the coins really obtained. If
    // 120 were wanted and 50 came, combien becomes 50 while amountPaid() still shows 120.
    combien = static_cast<int>(coins.size());  // a pool that cannot give more shows fewer
    if (SoundsControl::instance) SoundsControl::instance->playCoinsSound();
    platform::Trace::event("shower", {{"reward", quelReward}, {"coins", combien}, {"amount", amountPaid()}});
}

int GiftCoinsScript::amountPaid() const {
    if (quelReward == 2) return coinsPartie;
    return Variables::instance ? Variables::instance->giftCoins : 50;
}

void GiftCoinsScript::fixedUpdate() {
    switch (state) {
        case 1: popUp(); break;
        case 2: growAmount(); break;
        case 3: fly(); break;
        case 4: shrinkAmount(); break;
        case 5: end(); break;
        default: break;
    }
}

// A coin waits until its tempsTop reaches 30, then grows by vitesse0 each step. One that starts at
// 12 waits 18 steps and then needs about ten more at 0.1 per step. With no coins at all, the
// amount follows at once.
void GiftCoinsScript::popUp() {
    for (std::size_t i = 0; i < coins.size(); ++i) {
        if (tempsTop[i] < kPopDelay) {
            ++tempsTop[i];
            continue;
        }
        auto& t = coins[i]->transform();
        const float s = t.localScale().x;
        if (s >= 1) continue;  // already counted
        if (s + vitesse0 < 1) {
            t.setLocalScale({s + vitesse0, s + vitesse0, 1});
        } else {
            // Set to exactly 1, so the test above skips the coin from now on and pret counts it
            // once.
            t.setLocalScale({1, 1, 1});
            ++pret;
        }
    }
    if (pret < combien) return;
    setScaleX(gameObjectText, 0);
    if (textCoins) textCoins->setText(std::to_string(amountPaid()));
    state = 2;
}

void GiftCoinsScript::growAmount() {
    const float s = scaleX(gameObjectText);
    if (s + vitesse0 < 1) {
        setScaleX(gameObjectText, s + vitesse0);
        return;
    }
    setScaleX(gameObjectText, 1);
    // Both counters start afresh for the flight. Without new waits every coin would still stand at
    // 30 and all would leave on the same step.
    pret = 0;
    for (auto& wait : tempsTop) wait = platform::Random::range(0, 31);
    state = 3;
}

// Each coin eases toward a point just above and right of the counter and goes once it passes
// just below the counter's height.
void GiftCoinsScript::fly() {
    const Vec3 counter = coinsUi ? coinsUi->transform().position() : Vec3{0.43f, 0.8f, 0};
    objectif = {counter.x + 0.06f, counter.y + 0.06f, 0};
    // The share of the remaining distance covered per step; at a 0.02 s step it is 0.1. The clamp
    // keeps a long step from carrying a coin past its target.
    const float k = std::clamp(kFlySpeed * platform::Time::fixedDeltaTime(), 0.0f, 1.0f);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        platform::GameObject* coin = coins[i];
        // An inactive coin has already arrived and been counted.
        if (!coin->activeSelf()) continue;
        if (tempsTop[i] < kFlyDelay) {
            ++tempsTop[i];
            continue;
        }
        auto& t = coin->transform();
        const Vec3 p = t.position();
        t.setPosition({p.x + (objectif.x - p.x) * k, p.y + (objectif.y - p.y) * k, 0});
        // Easing never quite reaches its target, so the target lies above this line. With the
        // counter at 0.8, a coin from height 0 heads for 0.86 and passes 0.78 after about 23 steps
        // at a share of 0.1.
        if (t.position().y > counter.y - 0.02f) {
            coin->setActive(false);
            ++pret;
        }
    }
    if (pret >= combien) state = 4;
}

void GiftCoinsScript::shrinkAmount() {
    const float s = scaleX(gameObjectText);
    if (s - vitesse0 > 0) {
        setScaleX(gameObjectText, s - vitesse0);
        return;
    }
    setScaleX(gameObjectText, 0);
    state = 5;
}

void GiftCoinsScript::end() {
    state = 6;
    // Drops just the pointers; fly() has already deactivated the coins, which is how they return
    // to the pool.
    coins.clear();
    if (pauseFondScript) pauseFondScript->finGift();
    if (gameObjectText) gameObjectText->setActive(false);
    if (gameObjectButton) gameObjectButton->setActive(false);
}

nlohmann::ordered_json GiftCoinsScript::dumpState() const {
    return {{"state", state},     {"combien", combien},       {"pret", pret},
            {"coins", coins.size()}, {"quelReward", quelReward}, {"coinsPartie", coinsPartie},
            {"vitesse0", vitesse0}};
}
