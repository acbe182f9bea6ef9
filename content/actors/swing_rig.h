#pragma once
// The geometry shared by a character's frames and the weapon frames that follow them: one
// canvas, one pivot (the feet), and where the hands hold the grip on each of the 16 swing
// frames. Cairo pixel coordinates (y down); the character faces left, towards the walkers.
//
// Scale: 1080 px per world unit. The character is about 290 px (0.27 unit) from the soles to
// the top of the head; the scene stands him just right of the strike zone (0.1 < x < 0.3) and
// the weapon's tip reaches about 0.25 unit to his left, across the zone.
#include "common/drawing.h"

namespace content::actors {

inline constexpr int kFrameWidth = 760;
inline constexpr int kFrameHeight = 600;
inline constexpr Point kFeet{430, 572};  // the pivot: the point between the soles
inline constexpr double kHipHeight = 80;
inline constexpr double kShoulderHeight = 158;
inline constexpr double kHeadRadius = 62;

// One moment of a swing.
struct SwingPose {
    double armAngle = 0;     // shoulder → hands, degrees, cairo orientation (0 right, 90 down)
    double weaponAngle = 0;  // grip → tip, degrees
    double lean = 0;         // upper body rotation about the hip, degrees (negative leans forward)
    double bob = 0;          // upper body lift in pixels
};

// Pose along swing A (from raised behind the head down to the front) or swing B (back up),
// u = 0 at the start stance, 1 at the end stance; values past 1 overshoot.
SwingPose swingAt(bool swingA, double u);
// Frame 0..15 of the character's swing loops (0–7 swing A, 8–15 swing B).
SwingPose swingFrame(int frame);

Point hipPoint();
// Rotates a point of the upper body by the pose's lean and bob.
Point upperBody(const SwingPose& pose, Point p);
Point shoulderCentre(const SwingPose& pose);
// Where the top hand grips the weapon; the weapon's own origin.
Point gripPoint(const SwingPose& pose);
// Unit vector of an angle in degrees.
Point direction(double degrees);
Point offset(Point p, Point dir, double distance);

}  // namespace content::actors
