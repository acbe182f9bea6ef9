// The game scene "GameScene": the play layout (camera, background, floor, hoop, character, pool of
// walkers, heads, coins and blood, the in-match overlay, the start screen, the game-over and pause
// panels) and the prefabs its pool copies.
#pragma once

#include "platform/engine.h"
#include "platform/math.h"

namespace scenes {

inline constexpr const char* kGameScene = "GameScene";
// The root the stage's pictures hang under (background, slow motion, disco, scenery), scaled so
// they cover the screen whatever its shape.
inline constexpr const char* kStageRoot = "Plateau";

// Scene data that the heads' flight and the hoop are tuned together on (tests read them).
struct HoopLayout {
    platform::Vec2 rimCentre{-0.27f, 0.178f};
    float gravity = 3.02f;  // world units per second², down
};
const HoopLayout& hoopLayout();

// Collision layers of the game scene: each kind touches only what it must.
namespace layers {
inline constexpr int kHeads = 8;
inline constexpr int kHoop = 9;     // backboard, net and the basket trigger
inline constexpr int kRim = 10;     // the rim on its hinge
inline constexpr int kBlood = 11;
inline constexpr int kBloodGround = 12;  // "BoxSolSang"
inline constexpr int kFloor = 13;
inline constexpr int kWeapon = 14;
}  // namespace layers

void registerGamePrefabs(platform::Engine& engine);
void layoutGameScene(platform::Engine& engine);

}  // namespace scenes
