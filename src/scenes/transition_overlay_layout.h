// The transition overlay every scene has after the first: four panels, the touch blocker and, in
// the game scene, the two cloud layers and the plane of the stage change.
#pragma once

#include "platform/engine.h"

class CanvasTransitionScript;

namespace scenes {

// The overlay's canvas draws in front of every other interface.
inline constexpr int kTransitionSortingOrder = 1000;

CanvasTransitionScript& addTransitionOverlay(platform::Engine& engine, bool withStageChange);

}  // namespace scenes
