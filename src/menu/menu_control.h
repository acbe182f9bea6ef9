// The menu scene's controller. This first cut leaves the menu: the back button and the device's
// back key close the screen toward the game scene.
#pragma once

#include "platform/engine.h"

class MenuControl : public platform::Behaviour {
public:
    static MenuControl* instance;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void clickQuit();
    // A video for reward code 1000 + character / 2000 + weapon was watched to the end: one video
    // off that item's price (the carousel's refresh comes with the menu).
    void validationVideoCharacter(int quel);
    void validationVideoWeapon(int quelle);
};
