// The level pips of one upgrade: shows "Bumps/<level − 1>" and follows the level as it changes.
#pragma once

#include <string>

#include "platform/engine.h"
#include "play/play_rules.h"

namespace platform {
class Image;
}

class BumpsScript : public platform::Behaviour {
public:
    std::string quelleStat;  // "dodgeThis", "savior" or "partyBeast", set in the scene
    platform::Image* image = nullptr;
    play::SpriteSheet spriteSheet;

    void awake() override;
    void update() override;

private:
    // The picture the upgrade's level asks for; empty without the state object.
    std::string wantedName() const;
    void showIfChanged();
};
