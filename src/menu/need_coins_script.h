// The coin counter's "not enough coins" blink: red three times, a third of a second each, then
// back to its own colours. Used on every screen that sells something.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class NeedCoinsScript : public platform::Behaviour {
public:
    static constexpr int kIdle = 5;
    static constexpr float kStepSeconds = 0.33f;

    platform::Image* image = nullptr;  // the counter's icon or plate
    platform::Text* text = nullptr;    // the coin total
    int etape = kIdle;                 // 0–4 blinking (even steps red), 5 idle
    float temps = 0;                   // game time of the last step

    void awake() override;
    void update() override;

    void clignote();
    bool isRed() const { return etape < kIdle && etape % 2 == 0; }

private:
    void paint(bool red);
};
