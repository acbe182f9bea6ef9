// Plays the game as a person would, for --autoplay: it only taps the field and presses buttons.
// It starts a run from the start screen, strikes each zombie when it stands where its head scores
// best, never taps while an innocent is in the strike zone, accepts the terms pop-up, closes the
// other pop-ups, lets a continue offer run out and presses restart on the game-over panel.
#pragma once

#include <optional>
#include <vector>

#include "platform/math.h"

namespace platform {
class GameObject;
}

class Autoplay {
public:
    // Registers the driver hook (called before every frame when --autoplay is on).
    static void install();

    // One decision, before a frame.
    void beforeFrame();

    // Where each kind's head scores best, by the zombie's x when struck.
    static constexpr float kBestNormal = 0.217f;
    static constexpr float kBestFast = 0.195f;
    static constexpr float kBestFat = 0.178f;

private:
    void play();
    bool pressButtons();
    const std::vector<platform::GameObject*>& walkersInPlay();
    bool innocentInZone(const std::vector<platform::GameObject*>& walkers) const;
    bool zombieWantsStrike(const std::vector<platform::GameObject*>& walkers) const;
    void tapField();

    bool released_ = true;
    std::optional<platform::Vec2> pressedAt_;
    long framesSinceStart_ = 0;
    int buttonCooldown_ = 0;  // frames before another button press
    std::vector<platform::GameObject*> walkers_;  // this frame's, kept for its storage
};
