#include "actors/swing_rig.h"

#include <array>
#include <cmath>

namespace content::actors {

namespace {
// The two stances: weapon raised behind the head (start of swing A) and swung down in front.
constexpr SwingPose kRaised{-62, -28, 6, 2};
constexpr SwingPose kStruck{-208, -192, -9, -4};
constexpr double kArmReach = 64;

// Each 8-frame loop starts at the tap already most of the way through the swing, follows
// through past the end stance, then eases back a little so frame 7 runs smoothly into frame 0
// while the loop idles.
constexpr std::array<double, 8> kLoop{0.72, 0.93, 1.04, 1.08, 1.06, 1.0, 0.92, 0.82};

double lerp(double a, double b, double t) { return a + (b - a) * t; }
}  // namespace

SwingPose swingAt(bool swingA, double u) {
    const SwingPose& from = swingA ? kRaised : kStruck;
    const SwingPose& to = swingA ? kStruck : kRaised;
    return {lerp(from.armAngle, to.armAngle, u), lerp(from.weaponAngle, to.weaponAngle, u), lerp(from.lean, to.lean, u),
            lerp(from.bob, to.bob, u)};
}

SwingPose swingFrame(int frame) {
    bool swingA = frame < 8;
    return swingAt(swingA, kLoop[static_cast<size_t>(frame % 8)]);
}

Point hipPoint() { return {kFeet.x + 2, kFeet.y - kHipHeight}; }

Point upperBody(const SwingPose& pose, Point p) {
    Point hip = hipPoint();
    double a = pose.lean * M_PI / 180.0;
    double dx = p.x - hip.x, dy = p.y - hip.y;
    return {hip.x + dx * std::cos(a) - dy * std::sin(a), hip.y + dx * std::sin(a) + dy * std::cos(a) - pose.bob};
}

Point shoulderCentre(const SwingPose& pose) { return upperBody(pose, {kFeet.x - 2, kFeet.y - kShoulderHeight + 8}); }

Point gripPoint(const SwingPose& pose) { return offset(shoulderCentre(pose), direction(pose.armAngle), kArmReach); }

Point direction(double degrees) {
    double a = degrees * M_PI / 180.0;
    return {std::cos(a), std::sin(a)};
}

Point offset(Point p, Point dir, double distance) { return {p.x + dir.x * distance, p.y + dir.y * distance}; }

}  // namespace content::actors
