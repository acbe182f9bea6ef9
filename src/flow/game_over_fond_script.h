// The game-over panel's darkening background: a unit square stretched over the screen's height.
#pragma once

#include "platform/engine.h"

class GameOverFondScript : public platform::Behaviour {
public:
    void awake() override;
};
