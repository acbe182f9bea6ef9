// Plays the game as a person would, for --autoplay: it only taps the field and presses buttons.
// It starts a run from the start screen, strikes each zombie when it stands where its head scores
// best, never taps while an innocent is in the strike zone, accepts the terms pop-up, closes the
// other pop-ups, lets a continue offer run out and presses restart on the game-over panel.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math.h"

namespace platform {
class GameObject;
class Rigidbody2D;
}
class GirlScript;
class Zombie0Script;
class Zombie1Script;
class Zombie2Script;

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
    // A walker on the field with the parts the decisions read.
    struct Walker {
        platform::GameObject* object = nullptr;
        const platform::Rigidbody2D* body = nullptr;
        const GirlScript* girl = nullptr;
        const Zombie0Script* normal = nullptr;
        const Zombie2Script* fast = nullptr;
        const Zombie1Script* fat = nullptr;
    };
    // The parts of one pooled copy, looked up once: the scan runs before every frame.
    struct Known {
        std::uint64_t id = 0;
        std::size_t components = 0;
        Walker walker;
    };

    void play();
    bool pressButtons();
    const std::vector<Walker>& walkersInPlay();
    const Walker& partsOf(std::size_t poolIndex, platform::GameObject& object);
    bool innocentInZone(const std::vector<Walker>& walkers) const;
    bool zombieWantsStrike(const std::vector<Walker>& walkers) const;
    void tapField();

    std::optional<platform::Vec2> pressedAt_;
    long framesSinceStart_ = 0;
    int buttonCooldown_ = 0;  // frames before another button press
    std::vector<Walker> walkers_;  // this frame's, kept for its storage
    std::vector<Known> known_;     // by index in the pool
    // Where the pool keeps its walkers, found by tag as copies join it: the pool holds hundreds
    // of copies (drops, coins, heads) and only a few of them walk.
    std::vector<std::size_t> walkerSlots_;
    std::uint64_t slotsPooler_ = 0;  // the pooler's object they belong to
    std::size_t slotsScanned_ = 0;   // how many of its copies were looked at
};
