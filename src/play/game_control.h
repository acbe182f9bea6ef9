// The controller of the game scene: the match state, score, coins, salvo counter and zombie speed.
// This first cut holds what the state object reads when a run crosses a reload of the game scene.
#pragma once

#include "platform/engine.h"

class GameControl : public platform::Behaviour {
public:
    static GameControl* instance;

    int score = 0;
    int niveau = 0;  // salvoes launched while playing
    float vitesseZombie = 0.4784f;  // world units per second
    int coinsPartie = 0;

    // The multiplier and the disco gauge keep these; the controller will read them from its
    // multiplier and gauge scripts once those exist.
    int multi = 0;
    float discoLevel = 0;
    int discoEnergie = 0;

    void awake() override;
    void onDestroy() override;

    int getScore() const { return score; }
    int getCoinsPartie() const { return coinsPartie; }
    int getMulti() const { return multi; }
    float levelDisco() const { return discoLevel; }
    int energieDisco() const { return discoEnergie; }
};
