#pragma once
// Draws a weapon of the shape table at a grip point and angle, and the swing trails.
#include "actors/weapon_shape.h"

namespace content::actors {

// The weapon with its origin (top hand) at `grip`, pointing along `angleDegrees`.
void paintWeapon(cairo_t* cr, const WeaponShape& weapon, Point grip, double angleDegrees, double scale = 1.0);

// The part [u0, u1] of the trail the weapon's tip leaves along swing A or B, on the avatar
// canvas. It brightens from fadeStart to fadeEnd (swing positions), so the halves of one swing
// drawn as two pictures join into one trail; the game tints it white and fades it out.
void paintTrail(cairo_t* cr, const WeaponShape& weapon, bool swingA, double u0, double u1, double fadeStart = 0.0,
                double fadeEnd = 0.97);

}  // namespace content::actors
