#pragma once
// Draws a weapon of the shape table at a grip point and angle, and the swing trails.
#include "actors/weapon_shape.h"

namespace content::actors {

// The weapon with its origin (top hand) at `grip`, pointing along `angleDegrees`.
void paintWeapon(cairo_t* cr, const WeaponShape& weapon, Point grip, double angleDegrees, double scale = 1.0);

// The trail the weapon's tip leaves along swing A or B between u0 and u1, on the avatar canvas.
// Brightest at the leading end; the game tints it white and fades it out.
void paintTrail(cairo_t* cr, const WeaponShape& weapon, bool swingA, double u0, double u1);

}  // namespace content::actors
