// The dodge banner: pops up and shakes for half a second when the dodge upgrade lets a zombie pass.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
}

class DodgeScript : public platform::Behaviour {
public:
    static DodgeScript* instance;

    platform::Image* image = nullptr;
    int state = 0;  // 0 starting, 1 opening, 2 shaking, 3 idle
    int temps = 0;  // physics steps of shaking
    int move = 4;
    bool lance = false;
    float posX = 0;
    float posY = 0;

    void awake() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;

    void Activation();

private:
    void setScaleY(float y);
};
