// The coin shower that follows a payout: the timed gift's 50 coins, or the double-coins reward
// after a game over. This cut pays the double-coins reward into the purse; the shower's coins,
// amount and darkened backdrop come with the timed gift.
#pragma once

#include "platform/engine.h"

class PauseFondScript;

class GiftCoinsScript : public platform::Behaviour {
public:
    static GiftCoinsScript* instance;
    static int combien;  // coins in the shower

    int state = 0;  // 0 idle, 1 coins pop up, 2 amount grows, 3 coins fly, 4 amount shrinks, 5 end, 6 done
    int pret = 0;
    PauseFondScript* pauseFondScript = nullptr;
    int quelReward = 0;  // 1 the timed gift, 2 the double-coins reward
    int coinsPartie = 0;  // the amount paid by a double-coins reward

    void awake() override;
    void onDestroy() override;

    void go();
    void goDoubleCoins();
};
