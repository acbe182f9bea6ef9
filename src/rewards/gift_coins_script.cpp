#include "rewards/gift_coins_script.h"

#include "flow/double_coins_script.h"
#include "state/variables.h"

GiftCoinsScript* GiftCoinsScript::instance = nullptr;
int GiftCoinsScript::combien = 0;

namespace {
constexpr int kGiftShowerCoins = 40;
}

void GiftCoinsScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
}

void GiftCoinsScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

// The gift's 50 coins are already in the purse (AdsControl::donneGift).
void GiftCoinsScript::go() {
    quelReward = 1;
    combien = kGiftShowerCoins;
    pret = 0;
    state = 1;
}

// The coins of the run a second time, into the purse and saved.
void GiftCoinsScript::goDoubleCoins() {
    coinsPartie = DoubleCoinsScript::instance ? DoubleCoinsScript::instance->getCoinsPartie() : 0;
    if (Variables::instance) Variables::instance->setDoubleCoins(coinsPartie);
    quelReward = 2;
    combien = coinsPartie;
    pret = 0;
    state = 1;
}
