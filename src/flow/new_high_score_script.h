// The in-play badge that announces a new best score: it grows, shakes about the centre of the
// screen for a second of play, then shrinks away. Never in the first scoring run (there is no best
// to beat yet), at most once per run.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class NewHighScoreScript : public platform::Behaviour {
public:
    platform::Image* image = nullptr;
    int state = 0;      // 0 idle, 1 growing, 2 shaking, 3 done
    int temps = 0;      // physics steps of play counted in state 2
    int bestScore = 0;  // the best score when the badge started
    int move = 4;       // frames between two shakes

    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    void grow();
    void shake();

    bool firstFrame_ = true;  // of state 1
};
