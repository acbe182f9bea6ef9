// The blinking highlight on the selected character's card.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class SelectedCharacterScript : public platform::Behaviour {
public:
    int quelCarte = 0;  // the card it marks
    platform::Image* image = nullptr;

    void awake() override;
    void update() override;
    void fixedUpdate() override;
};
