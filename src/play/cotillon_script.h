// The confetti shower of a new best score: 300 interface pieces from the pool, 10 more on each of
// the first 30 physics steps, drifting down the screen and wrapping from the bottom to the top.
// Each piece has its own shape and colour from "Cotillon/" and tumbles as it falls (spins and
// flips); its look comes from its slot, so the shower draws nothing from the game's random
// sequence beyond its positions and speeds.
#pragma once

#include <array>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

namespace platform {
class Image;
}

class CotillonScript : public platform::Behaviour {
public:
    static constexpr int kPieces = 300;
    static constexpr int kPerStep = 10;

    platform::GameObject* parent = nullptr;  // the pieces hang under it (inside a canvas)
    std::array<platform::GameObject*, kPieces> cotillon{};
    std::array<float, kPieces> vitesse{};  // fall speed, world units per second
    std::array<platform::Image*, kPieces> image{};
    int quand = 0;  // physics steps that have made pieces

    // How a slot's piece tumbles: its starting angle and flip phase, its spin and flip rates.
    struct Tumble {
        float angle, spin, phase, flipRate;
    };
    static Tumble tumbleOf(int slot);
    // The picture a slot's piece shows, out of `count`.
    static int lookOf(int slot, int count);

    void awake() override;
    void fixedUpdate() override;
    void update() override;

private:
    void makePiece(int slot, float halfHeight, float halfWidth);
    void tumble(int slot, platform::GameObject& piece, float dt);

    std::vector<platform::Sprite> looks_;
    std::array<float, kPieces> age_{};  // game seconds since the piece was made
};
