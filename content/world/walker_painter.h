#pragma once
// Paints one walker picture: a zombie of any kind or an innocent, facing right, in a walk frame
// or one of the struck / eating / stunned moments. Coordinates are pixels at 1080 per world unit.
#include <cairo.h>

#include "common/drawing.h"
#include "world/walker_look.h"

namespace world {

using content::Point;

// Body measurements per build, in pixels above the feet (y up) and right of the reference point.
struct Proportions {
    Point head;          // head centre
    double headR;
    double bodyX;        // x of the hips
    double lean;         // x shift of the shoulders relative to the hips
    double hipY, shoulderY;
    double torsoW;       // half width at the shoulders
    double hipW;         // half width at the hips
    double thigh, shin, legR;
    double upperArm, foreArm, armR;
    double stride;       // leg swing amplitude (radians)
};

Proportions proportionsFor(Build build);

enum class HeadMode { normal, brainOpen, dizzy, biting, surprised, dead };

class WalkerPainter {
public:
    // feetX, feetY: the canvas pixel straight below the reference point, on the ground.
    WalkerPainter(cairo_t* cr, double feetX, double feetY, const WalkerLook& look);

    void paint(const WalkerPose& pose);

    // The head alone, as the flying head picture and the walker's own head use it.
    static void paintHead(cairo_t* cr, Point centre, double r, const WalkerLook& look, HeadMode mode, bool disco,
                          bool neckStump);

private:
    struct Limbs;
    Point at(double x, double y) const { return {feetX_ + x, feetY_ - y}; }
    void paintWalking(const WalkerPose& pose, double bodyTilt, HeadMode mode, bool headless, bool armsUp);
    void paintLeg(Point hip, double phase, bool front, double amp);
    void paintArm(Point shoulder, Point elbow, Point hand, bool front);
    void paintTorso(Point hip, Point shoulder);
    void paintProp(Point hand, Point shoulder);
    void paintNeckStump(Point neck, double r);
    void paintEatOverlay();

    cairo_t* cr_;
    double feetX_, feetY_;
    WalkerLook look_;
    Proportions p_;
};

}  // namespace world
