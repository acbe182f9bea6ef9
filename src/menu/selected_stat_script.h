// The blinking highlight around the selected ability card of the upgrades screen.
#pragma once

#include <string>

#include "platform/engine.h"

namespace platform {
class Image;
}

class SelectedStatScript : public platform::Behaviour {
public:
    platform::Image* image = nullptr;  // its own image
    std::string quelleCarte;           // the ability of its card, set in the scene

    void awake() override;
    // Shown while its card is the selected one.
    void update() override;
    // While shown it blinks with the menu's blink clock; hidden, it stays at scale 0.
    void fixedUpdate() override;
};
