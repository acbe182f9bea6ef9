// The upgrades screen's controller. This first cut leaves the screen: the back button and the
// device's back key close it toward the game scene.
#pragma once

#include <string>

#include "platform/engine.h"

class StatsScript : public platform::Behaviour {
public:
    static StatsScript* instance;

    std::string quelleStat;  // the selected ability ("dodgeThis", "savior", "partyBeast"), or none

    void awake() override;
    void update() override;
    void onDestroy() override;

    void clickQuit();
    // A video for reward code 5000 was watched to the end: one video off the selected ability's
    // next level (the screen's refresh comes with the upgrades screen).
    void validationVideoStat();
};
