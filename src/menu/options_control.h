// The options screen's controller. This first cut leaves the screen: the back button and the
// device's back key close it toward the game scene.
#pragma once

#include "platform/engine.h"

class OptionsControl : public platform::Behaviour {
public:
    static OptionsControl* instance;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void clickRetour();
};
