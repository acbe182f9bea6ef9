// The score of the lost run on the game-over panel.
#pragma once

#include "platform/engine.h"

namespace platform {
class Text;
}

class ScoreFinScript : public platform::Behaviour {
public:
    platform::Text* text = nullptr;

    void awake() override;
    void update() override;
};
