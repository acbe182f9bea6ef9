// The confetti shower of a new best score: 300 interface pieces from the pool, 10 more on each of
// the first 30 physics steps, drifting down the screen and wrapping from the bottom to the top.
#pragma once

#include <array>

#include "platform/engine.h"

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

    void fixedUpdate() override;
    void update() override;

private:
    void makePiece(int slot, float halfHeight, float halfWidth);
};
