// Box2D is tuned for moving objects of 0.1–10 m; the game's field is 1 world unit wide and a head
// is 0.05 across. The backend works in metres at 10 m per world unit; game code never sees them.
#pragma once

#include <box2d/box2d.h>

#include "platform/math.h"

namespace platform::box2d {

constexpr float kMetresPerUnit = 10.0f;
constexpr float kUnitsPerMetre = 1.0f / kMetresPerUnit;

inline b2Vec2 toMetres(Vec2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
inline Vec2 toUnits(b2Vec2 v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }

// Mass stays in the game's mass unit; lengths scale, so forces scale once and torques twice.
inline b2Vec2 forceToSolver(Vec2 f) { return toMetres(f); }
inline float torqueToSolver(float t) { return t * kMetresPerUnit * kMetresPerUnit; }

}  // namespace platform::box2d
