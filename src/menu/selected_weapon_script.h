// The blinking highlight on the selected weapon's card.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class SelectedWeaponScript : public platform::Behaviour {
public:
    int quelleCarte = 0;  // the card it marks
    platform::Image* image = nullptr;

    void awake() override;
    void update() override;
    void fixedUpdate() override;
};
