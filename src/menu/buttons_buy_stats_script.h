// The action button of the upgrades screen: the shop's strip (a coin button with the next level's
// price, a video button with the videos still needed, or the play button once the selected ability
// is full), except that on arrival the play button keeps the state the scene gave it.
#pragma once

#include "menu/buttons_buy_script.h"

class ButtonsBuyStatsScript : public ButtonsBuyScript {
public:
    void awake() override;

    // Hides the coin and video buttons; the play button keeps the scene's state.
    void desactiveIntro();
};
