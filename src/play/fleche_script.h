// The hint arrow for new players: blinks three times at the start of each salvo during the first
// three loads of the game scene, until the score passes 4.
#pragma once

#include "platform/engine.h"

class FlecheScript : public platform::Behaviour {
public:
    platform::GameObject* fleche = nullptr;
    float quandDemare = 0.4f;  // seconds before the first blink
    float temps = 0;           // real time of the last step
    int state = 0;             // 0–5 blinking, 6 resting, 10 gone for good

    void start() override;
    void update() override;

    void gestionFleche();

private:
    void showArrow(bool visible);
};
