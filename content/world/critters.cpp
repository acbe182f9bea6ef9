/*
 * Draws animated figures and props as cairo vector shapes, one frame per call. A frame is set by
 * its phase, the position in a loop from 0 to 1, and positions are worked out afresh from it, so
 * no frame depends on the one before. Movement comes mostly from sines that make whole turns per
 * loop and from pulse(), which gives short events such as blinks. Parts are painted back to front,
 * so the order of the calls decides what covers what. Translations, mirrorings and clips sit
 * between cairo_save and cairo_restore to keep them off later shapes. With cairo's default axes y
 * grows downwards and positive angles turn clockwise.
 */
#include "world/critters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace world::critters {

using content::kOutline;
using content::Style;

namespace {

// A full turn in radians. A sine of kTau * phase * n ends the loop where it began when n is a
// whole number, so a fractional n would make the animation jump at the seam.
constexpr double kTau = 2.0 * M_PI;
// S gives the outlined look of solid parts, F the flat one, with no outline unless a width is
// passed. Small parts pass a thinner outline than 5 so that the dark edge does not swallow them.
Style S(const Colour& c, double outline = 5.0) { return Style{c, outline, kOutline, 0.2, 0.0}; }
Style F(const Colour& c, double outline = 0.0) { return content::flat(c, outline); }
const Colour kWhite = Colour::hex(0xffffff);

// Pulse 0..1 that peaks at `centre` of the loop with the given half width (wrapping round).
double pulse(double phase, double centre, double halfWidth) {
    // Distance measured the short way round the loop: phase 0.95 and centre 0.05 are 0.9 apart
    // directly, but 1.0 - 0.9 = 0.1 across the seam. This holds only while both values lie in
    // 0..1.
    double d = std::fabs(phase - centre);
    d = std::min(d, 1.0 - d);
    // A raised cosine: 1 at the centre, 0.5 halfway out and 0 at the edge, where it is also level,
    // so movements start and stop without a jerk. A zero half width returns 0 before the division
    // is reached.
    return d >= halfWidth ? 0.0 : 0.5 + 0.5 * std::cos(M_PI * d / halfWidth);
}

// The default colour is brown wood; figures that sit on fronds or dark night branches pass their
// own.
void branch(cairo_t* cr, Point a, Point b, double r, const Colour& c = Colour::hex(0x7a5230)) {
    content::capsule(cr, a, b, r, S(c));
}

// A smooth tapered tube through the points, radius from r0 to r1: tails, tentacles, necks.
void tube(cairo_t* cr, const std::vector<Point>& pts, double r0, double r1, const Colour& c, double outline = 5.0) {
    // All the dark, widened segments go down before any coloured one. Drawing outline and fill
    // segment by segment would leave dark edges across the tube at the joints.
    for (size_t pass = 0; pass < 2; ++pass) {
        // Written as i + 1 < size so that an empty or one-point list draws nothing; size() - 1
        // would wrap round for an empty list, and the division below would be by zero for a single
        // point.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            // The radius follows the point index, not the length along the curve. With 4 points
            // and radii 7 to 5, the first segment runs from 7 to 6.33, and the next starts at that
            // same 6.33.
            double t0 = static_cast<double>(i) / (pts.size() - 1), t1 = static_cast<double>(i + 1) / (pts.size() - 1);
            double ra = r0 + (r1 - r0) * t0, rb = r0 + (r1 - r0) * t1;
            if (pass == 0)
                content::taper(cr, pts[i], pts[i + 1], ra + outline, rb + outline, F(kOutline));
            else
                content::taper(cr, pts[i], pts[i + 1], ra, rb, F(c));
        }
    }
}

}  // namespace

// look is the direction of the gaze in radians: 0 is right, positive values turn it downwards and
// M_PI is left. open runs from 0 (shut) to 1 (wide open), and lid should match the colour around
// the eye. Calls with fewer arguments rely on the defaults in the declaration.
void eye(cairo_t* cr, Point c, double r, double look, double open, const Colour& lid) {
    content::circle(cr, c.x, c.y, r, F(kWhite, 4));
    // The pupil's centre moves 0.35 r and its radius is 0.48 r, so it reaches 0.83 r at most and
    // stays inside the white whatever the gaze.
    content::circle(cr, c.x + std::cos(look) * r * 0.35, c.y + std::sin(look) * r * 0.35, r * 0.48, F(kOutline));
    // The highlight is shifted up and left from the pupil by a fixed amount, not along the gaze,
    // so the light seems to stay in one place as the eye moves.
    content::circle(cr, c.x + std::cos(look) * r * 0.35 - r * 0.15, c.y + std::sin(look) * r * 0.35 - r * 0.18,
                    r * 0.14, F(kWhite));
    if (open < 1.0) {
        cairo_save(cr);
        // cairo_arc joins a line from the current point if there is one, so a leftover path would
        // spoil the clip shape.
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, r, 0, kTau);
        // Clipping to the eyeball turns the plain rectangle below into a lid with a round top.
        cairo_clip(cr);
        content::setColour(cr, lid);
        // The lid comes down from the top of the eye. With r = 10 and open = 0.3 it is 14 high,
        // out of a full height of 20.
        cairo_rectangle(cr, c.x - r, c.y - r, 2 * r, 2 * r * (1.0 - open));
        cairo_fill(cr);
        cairo_restore(cr);
        content::line(cr, {c.x - r * 0.9, c.y - r + 2 * r * (1.0 - open)}, {c.x + r * 0.9, c.y - r + 2 * r * (1.0 - open)},
                      4, kOutline);
        // The lid has painted over the inner part of the eye's rim, so the rim is drawn again. It
        // must come after the restore, because the clip would cut off the half of the stroke that
        // lies outside the circle.
        content::arc(cr, c.x, c.y, r, 0, kTau, 4, kOutline);
    }
}

// Two separate poses share this function. Hanging, anchor is the point where the hand grips and
// swing is the angle of the body about it. Sitting, the seat lies 230 below anchor and swing has
// no effect.
void monkey(cairo_t* cr, Point anchor, double swing, double phase, bool hanging) {
    const Colour fur = Colour::hex(0x8a5a32), face = Colour::hex(0xf0c890);
    const double s = std::sin(kTau * phase);
    if (hanging) {
        // Drawn before the transform below, so the branch keeps still while the monkey swings from
        // it.
        branch(cr, {anchor.x - 100, anchor.y}, {anchor.x + 100, anchor.y + 8}, 12, Colour::hex(0x3fae4a));
        cairo_save(cr);
        // The origin moves to the gripping hand first, so the rotation pivots there. From here on,
        // coordinates are relative to the hand, which is why the holding arm starts at {0, 0}.
        cairo_translate(cr, anchor.x, anchor.y);
        cairo_rotate(cr, swing);
        // Tail curling behind.
        tube(cr, {{-10, 170}, {-40 + s * 20, 210}, {-20 + s * 30, 250}, {10 + s * 20, 245}}, 7, 5, fur);
        // Legs kicking.
        content::capsule(cr, {-28, 160}, {-40 - s * 14, 215}, 12, S(fur.shade(0.1)));
        content::capsule(cr, {8, 160}, {18 + s * 14, 215}, 12, S(fur));
        content::ellipse(cr, -40 - s * 14, 220, 14, 10, S(face));
        content::ellipse(cr, 18 + s * 14, 220, 14, 10, S(face));
        content::ellipse(cr, -10, 125, 44, 52, S(fur));
        content::ellipse(cr, -6, 132, 26, 34, F(face));
        // The arm holding on, and the other one waving.
        content::capsule(cr, {0, 0}, {-4, 85}, 11, S(fur));
        content::circle(cr, 0, 0, 13, S(face));
        // Two waves per loop, a whole number, so the free arm ends where it started.
        double wave = 0.6 * std::sin(kTau * phase * 2);
        content::capsule(cr, {22, 100}, {62 + wave * 12, 60 - wave * 18}, 10, S(fur));
        content::circle(cr, 62 + wave * 12, 60 - wave * 18, 12, S(face));
        // Head with ears and muzzle.
        Point h{-42, 72};
        content::circle(cr, h.x - 38, h.y, 15, S(face));
        content::circle(cr, h.x + 38, h.y, 15, S(face));
        content::circle(cr, h.x, h.y, 40, S(fur));
        content::ellipse(cr, h.x, h.y + 6, 30, 28, F(face, 4));
        // The gaze sweeps between -0.3 and 0.9 radians in step with the tail and legs.
        eye(cr, {h.x - 12, h.y - 4}, 9, 0.3 + s * 0.6);
        eye(cr, {h.x + 12, h.y - 4}, 9, 0.3 + s * 0.6);
        content::arc(cr, h.x, h.y + 14, 12, 0.3, M_PI - 0.3, 4, kOutline);
        // The early return skips the sitting pose, so the saved state has to be restored here
        // first.
        cairo_restore(cr);
        return;
    }
    // Sitting on a frond, bringing a banana to its mouth.
    double base = anchor.y + 230;
    branch(cr, {anchor.x - 110, base + 6}, {anchor.x + 110, base}, 12, Colour::hex(0x3fae4a));
    tube(cr, {{anchor.x + 30, base - 10}, {anchor.x + 50, base + 30}, {anchor.x + 40 + s * 16, base + 60},
              {anchor.x + 60 + s * 20, base + 70}},
         7, 5, fur);
    content::ellipse(cr, anchor.x, base - 55, 46, 56, S(fur));
    content::ellipse(cr, anchor.x + 4, base - 48, 28, 36, F(face));
    content::ellipse(cr, anchor.x - 30, base - 8, 24, 14, S(fur.shade(0.1)));
    content::ellipse(cr, anchor.x + 32, base - 8, 24, 14, S(fur));
    Point h{anchor.x, base - 135};
    content::circle(cr, h.x - 38, h.y, 15, S(face));
    content::circle(cr, h.x + 38, h.y, 15, S(face));
    content::circle(cr, h.x, h.y, 40, S(fur));
    content::ellipse(cr, h.x, h.y + 6, 30, 28, F(face, 4));
    double lift = 0.5 - 0.5 * std::cos(kTau * phase);  // 0 at rest, 1 at the mouth
    // The eyes narrow as the banana arrives, from fully open to 0.3 open at the mouth.
    eye(cr, {h.x - 12, h.y - 4}, 9, 1.2, 1.0 - 0.7 * lift, fur);
    eye(cr, {h.x + 12, h.y - 4}, 9, 1.2, 1.0 - 0.7 * lift, fur);
    content::ellipse(cr, h.x, h.y + 18, 10, 4 + 8 * lift, F(Colour::hex(0x5a1a1a), 4));
    Point shoulder{anchor.x + 30, base - 90};
    // At lift 0 the hand is at {+60, -40} from the seat, and at lift 1 at {+20, -130}, close to
    // the mouth at -117. The banana is placed relative to the hand and so travels with it.
    Point hand{anchor.x + 60 - 40 * lift, base - 40 - 90 * lift};
    content::capsule(cr, shoulder, hand, 10, S(fur));
    // The banana, peeled.
    content::drawShape(cr, S(Colour::hex(0xffe14d), 4), [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, hand.x + 6, hand.y - 18, 26, M_PI * 0.9, M_PI * 1.6);
        // The inner arc runs back the other way, from the end angle to the start, so closing the
        // path leaves a crescent between the two arcs.
        cairo_arc_negative(c, hand.x + 12, hand.y - 14, 18, M_PI * 1.6, M_PI * 0.9);
        cairo_close_path(c);
    });
    // Drawn after the banana so that the paw appears to close round it.
    content::circle(cr, hand.x, hand.y, 12, S(face));
    content::capsule(cr, {anchor.x - 30, base - 90}, {anchor.x - 40, base - 40}, 10, S(fur.shade(0.1)));
}

// The figure is laid out facing right, with the tail on the left and the tongue shooting out to
// the right.
void chameleon(cairo_t* cr, Point base, double phase, const Colour& skin, bool facingLeft) {
    cairo_save(cr);
    if (facingLeft) {
        // Mirrors about the vertical line through base.x: x becomes 2 * base.x - x. With base.x =
        // 200, a point at 300 lands on 100, while base itself stays where it is.
        cairo_translate(cr, base.x, 0);
        cairo_scale(cr, -1, 1);
        cairo_translate(cr, -base.x, 0);
    }
    // The hue swings 25 either way from the given skin and is back at it at phase 0, 0.5 and 1.
    // The shades of legs and stripes are taken from this colour so that they change with it.
    const Colour body = skin.rotateHue(25.0 * std::sin(kTau * phase));
    branch(cr, {base.x - 110, base.y + 14}, {base.x + 110, base.y + 10}, 11);
    // Tail spiral, tightening and loosening.
    double curl = 0.75 + 0.25 * std::sin(kTau * phase);
    std::vector<Point> tail;
    for (int i = 0; i <= 16; ++i) {
        double t = i / 16.0;
        // curl ranges from 0.5 to 1.0, so the spiral winds through 0.6 to 1.2 turns.
        double a = M_PI * 0.2 + t * kTau * 1.2 * curl;
        // The radius shrinks from 34 at the outside to 6.8 at the tip, which makes a spiral and
        // not a circle.
        double r = 34 * (1.0 - t * 0.8);
        tail.push_back({base.x - 70 + std::cos(a) * r, base.y + 10 - 30 + std::sin(a) * r});
    }
    // The root of the tail goes in front of the spiral points, so the thick end of the tube starts
    // at the body. It makes 18 points, and tube() spreads its taper over all of them.
    tail.insert(tail.begin(), Point{base.x - 30, base.y - 16});
    tube(cr, tail, 12, 4, body);
    // These legs go down before the body, which hides their tops; one more leg is drawn over the
    // body near the end to give depth.
    for (double lx : {-30.0, 30.0}) content::capsule(cr, {base.x + lx, base.y - 20}, {base.x + lx + 8, base.y + 8}, 7, S(body.shade(0.1)));
    content::smoothShape(cr, {{base.x - 50, base.y - 12}, {base.x - 30, base.y - 52}, {base.x + 20, base.y - 62},
                              {base.x + 62, base.y - 44}, {base.x + 50, base.y - 6}, {base.x, base.y}},
                         S(body));
    for (int i = 0; i < 4; ++i)
        content::line(cr, {base.x - 30 + i * 22.0, base.y - 50}, {base.x - 34 + i * 22.0, base.y - 14}, 4,
                      body.shade(0.3));
    // Head with its casque, turret eye and the tongue that shoots out.
    content::polygon(cr, {{base.x + 44, base.y - 60}, {base.x + 70, base.y - 78}, {base.x + 100, base.y - 36},
                          {base.x + 60, base.y - 16}},
                     S(body));
    double tongue = pulse(phase, 0.5, 0.3);
    // The pulse lifts the tongue between phase 0.2 and 0.8. The test leaves out the very short
    // tongue at either end, which would show as a blob at the lips.
    if (tongue > 0.05) {
        Point tip{base.x + 100 + 110 * tongue, base.y - 36 - 20 * tongue};
        // A width of 9 under a width of 5 leaves a dark edge of 2 on both sides.
        content::line(cr, {base.x + 96, base.y - 32}, tip, 9, kOutline);
        content::line(cr, {base.x + 96, base.y - 32}, tip, 5, Colour::hex(0xff6f9f));
        content::circle(cr, tip.x, tip.y, 9, S(Colour::hex(0xff6f9f), 4));
    }
    content::circle(cr, base.x + 70, base.y - 48, 17, S(body.shade(0.05)));
    // The pupil circles once per loop. Its offset, swing and radius add up to at most 2 + 5 + 6 =
    // 13, so it stays within the turret's radius of 17.
    content::circle(cr, base.x + 72 + 5 * std::cos(kTau * phase), base.y - 48 + 5 * std::sin(kTau * phase), 6,
                    F(kOutline));
    content::capsule(cr, {base.x + 40, base.y - 10}, {base.x + 44, base.y + 8}, 7, S(body));
    cairo_restore(cr);
}

// perch is the spot on top of the post where the bird stands. canvasHeight is needed because the
// post runs down to 20 above the bottom edge, wherever the perch is; perch.y has to lie well above
// that.
void toucan(cairo_t* cr, Point perch, double phase, int canvasHeight) {
    const Colour black = Colour::hex(0x24212e), beak = Colour::hex(0xff8a1f);
    // Mooring post standing in the water.
    content::roundedRect(cr, perch.x - 24, perch.y - 6, 48, canvasHeight - perch.y - 14, 12,
                         S(Colour::hex(0x7d5230), 6));
    content::ellipse(cr, perch.x, perch.y - 4, 24, 8, S(Colour::hex(0x9a6a40), 5));
    content::ellipse(cr, perch.x, canvasHeight - 22.0, 60, 12, F(Colour::hex(0xbfe9f7, 0.9)));
    // The body takes 0.3 of this, the bib 0.5 and the head all of it, so the movement grows
    // towards the head while the feet stay put.
    double bob = 5 * std::sin(kTau * phase * 2);
    // The events take turns in the loop: the call runs from 0.3 to 0.5, the blink from 0.6 to 0.7
    // and the flap from 0.73 to 0.97.
    double flap = pulse(phase, 0.85, 0.12);
    double beakOpen = pulse(phase, 0.4, 0.1);
    double blink = pulse(phase, 0.65, 0.05);
    content::polygon(cr, {{perch.x - 20, perch.y - 30}, {perch.x - 40, perch.y + 40}, {perch.x - 10, perch.y + 30}},
                     S(black));
    content::ellipse(cr, perch.x - 4, perch.y - 62 + bob * 0.3, 38, 56, S(black));
    content::ellipse(cr, perch.x + 12, perch.y - 92 + bob * 0.5, 22, 26, F(Colour::hex(0xfff3c4), 4));
    // Wing: folded, or stretched up for the flap near the end of the loop.
    cairo_save(cr);
    // The origin moves to the shoulder, and the wing's ellipse hangs below it, so the rotation
    // swings the wing from its upper end.
    cairo_translate(cr, perch.x - 18, perch.y - 88);
    cairo_rotate(cr, -1.6 * flap);
    content::ellipse(cr, 0, 32, 20, 40, S(black.mix(kWhite, 0.08)));
    cairo_restore(cr);
    Point h{perch.x + 4, perch.y - 124 + bob};
    content::circle(cr, h.x, h.y, 30, S(black));
    content::ellipse(cr, h.x + 10, h.y + 4, 14, 16, F(Colour::hex(0xfff3c4)));
    eye(cr, {h.x + 8, h.y - 6}, 8, 0.0, 1.0 - blink, black);
    content::arc(cr, h.x + 8, h.y - 6, 11, 0, kTau, 3, Colour::hex(0x3db4ff));
    // Beak: the upper half tilts up when the toucan calls.
    cairo_save(cr);
    // The hinge of the beak becomes the origin. The lower half is drawn before the rotation and
    // opens by lowering its own tip points by up to 14; what follows the rotation tilts with the
    // upper half.
    cairo_translate(cr, h.x + 24, h.y - 4);
    content::polygon(cr, {{0, 6}, {62, 16 + beakOpen * 10}, {70, 22 + beakOpen * 14}, {0, 18}}, S(beak.shade(0.1), 4));
    cairo_rotate(cr, -0.3 * beakOpen);
    content::drawShape(cr, S(beak, 5), [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, -14);
        cairo_curve_to(c, 40, -20, 70, -4, 78, 16);
        cairo_curve_to(c, 50, 8, 20, 10, 0, 8);
        cairo_close_path(c);
    });
    // Still inside the rotated frame, so the red spot stays on the tip of the upper beak as it
    // lifts.
    content::circle(cr, 72, 12, 6, F(Colour::hex(0xe8333f)));
    cairo_restore(cr);
    content::line(cr, {perch.x - 12, perch.y - 10}, {perch.x - 16, perch.y}, 6, Colour::hex(0x5a8ad8));
    content::line(cr, {perch.x + 6, perch.y - 10}, {perch.x + 8, perch.y}, 6, Colour::hex(0x5a8ad8));
}

void tentacles(cairo_t* cr, int width, int height, double phase) {
    const Colour skin = Colour::hex(0x8a4fc4), sucker = Colour::hex(0xe0b0f0);
    // The jar's mouth lies 150 above the bottom edge and the longest tentacles rise 220 from
    // there, so their tips need a canvas at least 370 high.
    Point mouth{width / 2.0, height - 150.0};
    for (int k = 0; k < 4; ++k) {
        // Spreads the four tentacles evenly from left to right: -1, -1/3, 1/3 and 1.
        double side = (k - 1.5) / 1.5;
        double off = k * 1.3;
        std::vector<Point> pts;
        for (int i = 0; i <= 10; ++i) {
            double s = i / 10.0;
            // The factor s keeps the root still and gives the tip the full sway of 40. Subtracting
            // s * 4.0 delays the movement along the length, so a wave runs from root to tip, and
            // off keeps neighbours out of step.
            double sway = std::sin(kTau * phase - s * 4.0 + off) * 40 * s;
            // The odd ones are longer, 220 against 190, so the tips do not line up.
            pts.push_back({mouth.x + side * (20 + 60 * s) + sway, mouth.y - s * (190 + 30 * (k % 2))});
        }
        tube(cr, pts, 18, 5, k % 2 ? skin : skin.shade(0.12));
        // Suckers sit on points 2, 4, 6 and 8 and shrink from 3.9 to 2.1 with the tapering tube.
        // The list has 11 points, so these indices are in range.
        for (int i = 2; i < 9; i += 2)
            content::circle(cr, pts[i].x + 6, pts[i].y, 4.5 - i * 0.3, F(sucker, 2.5));
    }
    // The cursed canopic jar they come out of.
    const Colour clay = Colour::hex(0xd8a45a);
    content::drawShape(cr, S(clay, 6), [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, mouth.x - 60, mouth.y);
        cairo_curve_to(c, mouth.x - 130, mouth.y + 60, mouth.x - 90, height - 10.0, mouth.x - 40, height - 10.0);
        cairo_line_to(c, mouth.x + 40, height - 10.0);
        cairo_curve_to(c, mouth.x + 90, height - 10.0, mouth.x + 130, mouth.y + 60, mouth.x + 60, mouth.y);
        cairo_close_path(c);
    });
    // The dark opening comes after the jar and the tentacles, so it covers the seam where the two
    // meet.
    content::ellipse(cr, mouth.x, mouth.y, 62, 14, S(Colour::hex(0x3a1a4a), 5));
    content::line(cr, {mouth.x - 88, mouth.y + 60}, {mouth.x + 88, mouth.y + 60}, 8, Colour::hex(0x2f6fd8));
    content::line(cr, {mouth.x - 80, mouth.y + 90}, {mouth.x + 80, mouth.y + 90}, 6, Colour::hex(0xf2c84b));
    // An eye of Horus on the belly of the jar.
    content::ellipse(cr, mouth.x, mouth.y + 118, 20, 10, F(kWhite, 4));
    content::circle(cr, mouth.x, mouth.y + 118, 6, F(kOutline));
    content::line(cr, {mouth.x - 4, mouth.y + 128}, {mouth.x - 10, mouth.y + 142}, 4, kOutline);
}

void camelWindow(cairo_t* cr, int width, int height, double phase) {
    Point c{width / 2.0, height / 2.0};
    double r = std::min(width, height) / 2.0 - 22;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, kTau);
    // The scenery below is wider than the window and relies on this clip to be cut to the round
    // glass; cairo_paint too fills just the clipped disc.
    cairo_clip(cr);
    content::setColour(cr, Colour::hex(0x7fd3f0));
    cairo_paint(cr);
    content::circle(cr, c.x + r * 0.45, c.y - r * 0.45, r * 0.16, F(Colour::hex(0xfff08a)));
    // Pyramids drift slowly, dunes faster: both loop exactly once over the 16 frames.
    double period = 2 * r;
    // The pyramids stand half a period apart and drift by exactly that over the loop. At phase 1
    // one has moved to where its left neighbour began, so the seam does not show.
    double far = phase * period / 2;
    // Starting at -1 and running to 2 keeps the window covered through the whole drift: one copy
    // waits outside the right edge and moves in as others leave on the left.
    for (int i = -1; i <= 2; ++i) {
        double x = c.x - r + i * period / 2 - far;
        content::polygon(cr, {{x, c.y + r * 0.2}, {x + r * 0.35, c.y - r * 0.25}, {x + r * 0.7, c.y + r * 0.2}},
                         S(Colour::hex(0xe8c27a), 4));
        content::polygon(cr, {{x + r * 0.35, c.y - r * 0.25}, {x + r * 0.7, c.y + r * 0.2}, {x + r * 0.45, c.y + r * 0.2}},
                         F(Colour::hex(0xc89a52)));
    }
    // A dune spans a whole period, so it must move a whole period to loop. That is twice the
    // pyramids' speed, which makes the dunes look nearer.
    double near = phase * period;
    for (int i = -1; i <= 2; ++i) {
        double x = c.x - r + i * period - near;
        content::drawShape(cr, S(Colour::hex(0xf2cf7a), 4), [&](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, x, c.y + r);
            cairo_line_to(k, x, c.y + r * 0.25);
            cairo_curve_to(k, x + period * 0.25, c.y + r * 0.05, x + period * 0.5, c.y + r * 0.4, x + period * 0.75,
                           c.y + r * 0.2);
            // The dune ends at c.y + r * 0.25, the height it started from, so it meets the next
            // copy without a step.
            cairo_curve_to(k, x + period * 0.85, c.y + r * 0.12, x + period * 0.95, c.y + r * 0.22, x + period, c.y + r * 0.25);
            cairo_line_to(k, x + period, c.y + r);
            cairo_close_path(k);
        });
    }
    // The camel walking in place: two steps per loop.
    const Colour camel = Colour::hex(0xc8914a);
    Point b{c.x - 10, c.y + r * 0.12 + 3 * std::sin(kTau * phase * 4)};
    for (int leg = 0; leg < 4; ++leg) {
        // Legs 0 and 1 form the rear pair, 2 and 3 the front pair. leg % 2 puts the two of a pair
        // half a step apart, and leg / 2 lets the front pair run 0.5 radians ahead.
        double lp = kTau * phase * 2 + (leg % 2) * M_PI + (leg / 2) * 0.5;
        double hx = b.x - 30 + (leg / 2) * 60;
        Point knee{hx + 10 * std::sin(lp), b.y + 34};
        // The foot is lifted only while cos(lp) is positive, which is when sin(lp) is growing and
        // the foot swings forward. On the way back it stays at ground level, moving with the
        // passing landscape.
        Point foot{hx + 16 * std::sin(lp) - 4, b.y + 62 - 6 * std::max(0.0, std::cos(lp))};
        content::capsule(cr, {hx, b.y + 8}, knee, 6, S(camel.shade(leg % 2 ? 0.15 : 0.0), 3.5));
        content::capsule(cr, knee, foot, 5, S(camel.shade(leg % 2 ? 0.15 : 0.0), 3.5));
    }
    content::ellipse(cr, b.x, b.y, 50, 24, S(camel, 4));
    content::ellipse(cr, b.x - 10, b.y - 24, 22, 20, S(camel, 4));
    content::ellipse(cr, b.x + 16, b.y - 20, 18, 16, S(camel, 4));
    double nod = 4 * std::sin(kTau * phase * 2);
    // Only the last neck point carries the nod, the same value as the head, so the neck bends from
    // a fixed base and stays joined to it.
    tube(cr, {{b.x + 40, b.y - 4}, {b.x + 56, b.y - 30}, {b.x + 62, b.y - 48 + nod}}, 9, 7, camel, 3.5);
    content::ellipse(cr, b.x + 70, b.y - 52 + nod, 15, 9, S(camel, 3.5));
    content::circle(cr, b.x + 70, b.y - 56 + nod, 2.5, F(kOutline));
    content::line(cr, {b.x - 50, b.y - 4}, {b.x - 60, b.y + 18 + nod}, 4, kOutline);
    // Ends the round clip. The ring lies outside radius r and would otherwise be cut away.
    cairo_restore(cr);
    // Brass porthole ring with bolts.
    content::arc(cr, c.x, c.y, r + 10, 0, kTau, 30, kOutline);
    // 22 over 30 leaves a dark rim of 4 on both sides of the brass.
    content::arc(cr, c.x, c.y, r + 10, 0, kTau, 22, Colour::hex(0xd8a43a));
    content::arc(cr, c.x, c.y, r + 4, M_PI * 1.1, M_PI * 1.5, 6, Colour::hex(0xffe08a));
    for (int i = 0; i < 8; ++i) {
        double a = i * kTau / 8 + 0.2;
        content::circle(cr, c.x + std::cos(a) * (r + 10), c.y + std::sin(a) * (r + 10), 5, F(Colour::hex(0x8a6a2a), 2.5));
    }
    content::line(cr, {c.x - r * 0.5, c.y - r * 0.75}, {c.x - r * 0.2, c.y - r * 0.9}, 6, kWhite.withAlpha(0.6));
}

void fan(cairo_t* cr, int width, int height, double phase) {
    Point hub{width / 2.0, height * 0.32};
    content::roundedRect(cr, hub.x - 8, 0, 16, hub.y, 4, S(Colour::hex(0x8a6a3a), 4));
    // Three blades seen from below at a slant: rotating a third of a turn over the loop.
    std::vector<double> angles;
    // The first term comes to a third of a turn over the loop. Blade 0 goes from 0 to 120 degrees,
    // the place where blade 1 began, and since the blades are alike the loop closes.
    for (int k = 0; k < 3; ++k) angles.push_back(kTau / 9.0 * phase * 3 + k * kTau / 3.0);
    // A smaller sine means higher on the canvas, which stands for farther away. Sorting by it
    // paints the far blades first and lets the near ones overlap them.
    std::sort(angles.begin(), angles.end(), [](double a, double b) { return std::sin(a) < std::sin(b); });
    for (double a : angles) {
        // Turns a position along and across the blade into canvas coordinates. The factor 0.32
        // flattens the circle into an ellipse after the rotation, so blades seem shorter when they
        // point towards or away from the viewer.
        auto P = [&](double along, double across) {
            double x = std::cos(a) * along - std::sin(a) * across;
            double y = std::sin(a) * along + std::cos(a) * across;
            return Point{hub.x + x, hub.y + 20 + y * 0.32};
        };
        // The shading goes from 0 for the farthest direction to 0.3 for the nearest, so it changes
        // smoothly as a blade comes round.
        content::polygon(cr, {P(20, -10), P(170, -26), P(185, 0), P(170, 26), P(20, 10)},
                         S(Colour::hex(0xb07a45).shade(0.15 * (1 + std::sin(a))), 4));
    }
    // Hides the blade roots, which start 20 from the centre, inside this ellipse of 30 by 16.
    content::ellipse(cr, hub.x, hub.y + 20, 30, 16, S(Colour::hex(0xd8a43a), 5));
    content::ellipse(cr, hub.x, hub.y + 4, 22, 18, S(Colour::hex(0xc8943a), 5));
}

void frog(cairo_t* cr, Point pad, double phase) {
    const Colour green = Colour::hex(0x5bc43a);
    content::drawShape(cr, S(Colour::hex(0x2f9a45), 5), [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // The scale turns a unit circle into a pad of 90 by 26. It is undone before the shape is
        // painted, as cairo keeps the path in place on restore while the outline would otherwise
        // be squashed as well.
        cairo_save(c);
        cairo_translate(c, pad.x, pad.y);
        cairo_scale(c, 90, 26);
        // The arc covers 5.9 of about 6.28 radians; the line to the centre and the closing line
        // turn the remaining 0.38 into the notch of the lily pad.
        cairo_arc(c, 0, 0, 1, -1.2, 4.7);
        cairo_line_to(c, 0, 0);
        cairo_restore(c);
        cairo_close_path(c);
    });
    content::line(cr, {pad.x, pad.y}, {pad.x + 60, pad.y - 8}, 3, Colour::hex(0x1f6a2f));
    double sac = pulse(phase, 0.35, 0.25);
    double blink = pulse(phase, 0.75, 0.08);
    // This pulse runs across the seam, from 0.93 to 0.17. At phase 0 the frog is already about 5
    // up, and the wrap in pulse() makes the last frames lead up to that.
    double hop = 8 * pulse(phase, 0.05, 0.12);
    // The hop is part of the body's centre, from which the other parts of the frog are placed, so
    // the whole animal rises while the pad stays.
    Point b{pad.x - 6, pad.y - 34 - hop};
    content::ellipse(cr, b.x - 30, b.y + 22, 24, 14, S(green.shade(0.1)));
    content::ellipse(cr, b.x, b.y, 48, 36, S(green));
    content::ellipse(cr, b.x + 4, b.y + 12, 30, 18, F(Colour::hex(0xd6f29a)));
    // The fixed 6 and 4 would leave a small ellipse even with an empty sac, so it is left out near
    // rest. Fully blown up it measures 24 by 18.
    if (sac > 0.05) content::ellipse(cr, b.x + 22, b.y + 20, 18 * sac + 6, 14 * sac + 4, S(Colour::hex(0xf2f29a), 4));
    content::ellipse(cr, b.x + 30, b.y + 26, 18, 10, S(green));
    for (double ex : {-16.0, 22.0}) {
        content::circle(cr, b.x + ex, b.y - 30, 17, S(green));
        eye(cr, {b.x + ex + 2, b.y - 32}, 11, 0.4, 1.0 - blink, green);
    }
    content::arc(cr, b.x + 6, b.y - 8, 28, 0.35, M_PI - 0.6, 4, kOutline);
}

// feet is the standing point. The pose chooses both the movement and what is underneath: brooding
// has a nest and an egg, the others a rock and visible legs.
void gull(cairo_t* cr, Point feet, double phase, GullPose pose) {
    const Colour white = Colour::hex(0xf7f7f2), grey = Colour::hex(0x9aa6b2), yellow = Colour::hex(0xffc12a);
    double blink = pulse(phase, 0.6, 0.08);
    // At most one of these changes, according to the pose; the others stay 0, so the drawing code
    // below can use all three without asking again.
    double tilt = 0, look = 0, bob = 0;
    if (pose == GullPose::pecking) tilt = 0.9 * pulse(phase, 0.5, 0.3);
    // The head switches sides at once, with no frames between. At phase 0 the sine is exactly 0,
    // which counts as not positive, so the loop starts with the bird looking left.
    if (pose == GullPose::sitting) look = std::sin(kTau * phase) > 0 ? 1.0 : -1.0;
    if (pose == GullPose::brooding) bob = 4 * std::sin(kTau * phase);
    // What the bird stands on: a rock, a post or its nest.
    if (pose == GullPose::brooding) {
        content::ellipse(cr, feet.x, feet.y + 8, 78, 24, S(Colour::hex(0xb08a4a)));
        for (int i = 0; i < 6; ++i)
            content::line(cr, {feet.x - 70 + i * 26.0, feet.y + 2}, {feet.x - 50 + i * 26.0, feet.y + 18}, 3,
                          Colour::hex(0x7a5a2a));
        content::ellipse(cr, feet.x - 36, feet.y - 4, 12, 15, S(Colour::hex(0xeaf2d8), 4));
    } else {
        content::ellipse(cr, feet.x, feet.y + 16, 70, 24, S(Colour::hex(0x8a8a96)));
        content::line(cr, {feet.x - 12, feet.y - 16}, {feet.x - 12, feet.y}, 5, yellow);
        content::line(cr, {feet.x + 10, feet.y - 16}, {feet.x + 10, feet.y}, 5, yellow);
    }
    // On the nest the body sits 20 lower, since no legs are drawn there.
    double bodyY = pose == GullPose::brooding ? feet.y - 22 : feet.y - 42;
    cairo_save(cr);
    cairo_translate(cr, feet.x, bodyY + bob);
    // The body leans by half the tilt, and the head turns by the full tilt on top of that. At the
    // peak of 0.9 that is 0.45 for the body and 1.35 in total for the head.
    cairo_rotate(cr, tilt * 0.5);
    content::polygon(cr, {{-40, -6}, {-74, -18}, {-60, 8}}, S(grey.shade(0.2)));
    content::ellipse(cr, 0, 0, 48, 30, S(white));
    content::ellipse(cr, -8, -6, 34, 16, S(grey));
    // Applied inside the body's rotated frame, so the head keeps its place on the neck when the
    // body leans.
    cairo_translate(cr, 34, -26);
    cairo_rotate(cr, tilt);
    // The eye and beak are mirrored by multiplying x by this sign; the head circle is symmetrical
    // and needs no mirroring.
    double dir = look < 0 ? -1.0 : 1.0;
    content::circle(cr, 0, 0, 22, S(white));
    eye(cr, {dir * 8.0, -4}, 6, dir > 0 ? 0.0 : M_PI, 1.0 - blink, white);
    content::polygon(cr, {{dir * 16.0, -2}, {dir * 46.0, 4}, {dir * 16.0, 10}}, S(yellow, 4));
    content::circle(cr, dir * 38.0, 6, 3, F(Colour::hex(0xe8333f)));
    cairo_restore(cr);
}

void ripple(cairo_t* cr, Point c, double phase, double size) {
    for (int k = 0; k < 3; ++k) {
        // The three rings are a third of a loop apart. At phase 0 they are at 0, 1/3 and 2/3, and
        // as phase nears 1 the first fades out while the others reach 1/3 and 2/3, so the set
        // repeats.
        double t = std::fmod(phase + k / 3.0, 1.0);
        double r = size * (0.15 + 0.85 * t);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, 1.0, 0.32);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, 0, kTau);
        // The flattening is undone before the stroke, so the ellipse keeps an even line width of 5
        // all the way round.
        cairo_restore(cr);
        // The opacity falls to 0 as the ring reaches full size, so nothing visible is lost when it
        // starts again at the centre.
        content::setColour(cr, kWhite.withAlpha(0.9 * (1.0 - t)));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

// br is the spot on the branch under the owl; body, feet and head are placed upwards from it.
void owl(cairo_t* cr, Point br, double phase) {
    const Colour brown = Colour::hex(0x8a6a4a), belly = Colour::hex(0xe8d2a8);
    branch(cr, {br.x - 110, br.y + 8}, {br.x + 110, br.y}, 12, Colour::hex(0x4a3a2a));
    double blink = pulse(phase, 0.62, 0.07);
    double turn = 0.22 * std::sin(kTau * phase);
    Point b{br.x, br.y - 70};
    content::ellipse(cr, b.x, b.y, 50, 66, S(brown));
    content::ellipse(cr, b.x, b.y + 12, 32, 46, F(belly, 4));
    for (int i = 0; i < 3; ++i)
        for (int j = -1; j <= 1; ++j) content::arc(cr, b.x + j * 14, b.y + i * 16, 6, 0.2, M_PI - 0.2, 3, brown.shade(0.2));
    // Wings flutter a little in the second half.
    double flap = 0.3 * pulse(phase, 0.85, 0.12);
    // The wings do not rotate; they slide outwards by up to 9, as flap never exceeds 0.3. Being
    // drawn after the body, they lie over its sides.
    content::ellipse(cr, b.x - 46 - flap * 30, b.y + 4, 14, 40, S(brown.shade(0.15)));
    content::ellipse(cr, b.x + 46 + flap * 30, b.y + 4, 14, 40, S(brown.shade(0.15)));
    for (double fx : {-14.0, 14.0})
        for (int t = -1; t <= 1; ++t)
            content::line(cr, {br.x + fx + t * 5, br.y - 8}, {br.x + fx + t * 6, br.y + 4}, 4, Colour::hex(0xf2b83a));
    cairo_save(cr);
    // The centre of the head becomes the origin, so ears, eyes and beak tilt together about it
    // while the body stays upright.
    cairo_translate(cr, b.x, b.y - 62);
    cairo_rotate(cr, turn);
    content::polygon(cr, {{-40, -20}, {-44, -58}, {-16, -34}}, S(brown));
    content::polygon(cr, {{40, -20}, {44, -58}, {16, -34}}, S(brown));
    content::ellipse(cr, 0, 0, 48, 42, S(brown));
    content::ellipse(cr, -19, -2, 20, 20, F(belly));
    content::ellipse(cr, 19, -2, 20, 20, F(belly));
    // The eyes move against the head. With turn at 0.22 the gaze is 0.14 within the head, or 0.36
    // on the canvas, and at -0.22 it is 1.46 and 1.24.
    eye(cr, {-19, -2}, 14, 0.8 - turn * 3, 1.0 - blink, brown);
    eye(cr, {19, -2}, 14, 0.8 - turn * 3, 1.0 - blink, brown);
    content::polygon(cr, {{-7, 14}, {7, 14}, {0, 28}}, S(Colour::hex(0xf2b83a), 3.5));
    cairo_restore(cr);
}

// The rabbit is laid out at size 1, facing right, with its feet at the origin; size scales
// everything, line widths included. It must not be 0, since the shadow's position is divided by
// it.
void rabbit(cairo_t* cr, Point feet, double phase, double size, bool baby) {
    const Colour fur = baby ? Colour::hex(0xe8e0d8) : Colour::hex(0xb8a290), pink = Colour::hex(0xffa0b4);
    // Multiplied by size here because the hop is used in the translation, before the scale takes
    // effect.
    double hop = 30 * size * pulse(phase, 0.55, 0.15);
    // Nose twitching, ears turning and the tail flicking all through the loop.
    double twitch = std::sin(kTau * phase * 3) * 0.5 + 0.5;
    // A quick flick around phase 0.2 on top of a slow sway, used by the back ear; the front one
    // keeps a fixed angle.
    double ear = 0.35 * pulse(phase, 0.2, 0.15) + 0.12 * std::sin(kTau * phase);
    cairo_save(cr);
    cairo_translate(cr, feet.x, feet.y - hop);
    cairo_scale(cr, size, size);
    // Adding hop / size cancels the jump, so the shadow stays on the ground. At size 0.5 and the
    // top of the hop, the origin is 15 up and the shadow 0.5 * (10 + 30) = 20 below it, which is 5
    // under the feet, the same as at rest.
    content::ellipse(cr, -4, 10 + hop / size, 42, 8, F(Colour::hex(0x000000, 0.2)));
    content::circle(cr, -44, -30 - 4 * std::sin(kTau * phase * 2), 14, S(kWhite));
    content::ellipse(cr, -10, -34, 46, 36, S(fur));
    content::ellipse(cr, -24, -6, 26, 12, S(fur.shade(0.08)));
    content::ellipse(cr, 24, -4, 16, 9, S(fur));
    Point h{26, -74};
    // Ears: the back one flicks.
    cairo_save(cr);
    // The root of the ear becomes the pivot, and the ellipse reaches upwards from it.
    cairo_translate(cr, h.x - 10, h.y - 18);
    cairo_rotate(cr, -0.35 - ear);
    content::ellipse(cr, 0, -34, 11, 34, S(fur.shade(0.08)));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, h.x + 4, h.y - 20);
    cairo_rotate(cr, 0.15);
    content::ellipse(cr, 0, -34, 12, 36, S(fur));
    content::ellipse(cr, 0, -32, 5, 24, F(pink));
    cairo_restore(cr);
    content::circle(cr, h.x, h.y, 28, S(fur));
    eye(cr, {h.x + 8, h.y - 6}, 7, 0.2, 1.0, fur);
    content::ellipse(cr, h.x + 26, h.y + 4 - twitch * 2, 5, 4, F(pink, 2.5));
    content::line(cr, {h.x + 26, h.y + 6}, {h.x + 44, h.y + 2}, 2, kOutline);
    content::line(cr, {h.x + 26, h.y + 8}, {h.x + 44, h.y + 12}, 2, kOutline);
    if (baby) {
        // The little one nibbles a carrot.
        double bite = std::sin(kTau * phase * 3) * 3;
        // Only the end at the mouth moves with the bite. The tip stays fixed, so the green leaves
        // below remain attached to it.
        content::polygon(cr, {{h.x + 20, h.y + 14 + bite}, {h.x + 64, h.y + 30}, {h.x + 22, h.y + 26 + bite}},
                         S(Colour::hex(0xff8a1f), 3.5));
        content::line(cr, {h.x + 64, h.y + 30}, {h.x + 74, h.y + 20}, 4, Colour::hex(0x3fae4a));
        content::line(cr, {h.x + 64, h.y + 30}, {h.x + 76, h.y + 34}, 4, Colour::hex(0x3fae4a));
    }
    cairo_restore(cr);
}

// The two pandas are separate drawings: the grandpa branch works relative to feet in a rocking
// frame and returns early, while the standing one uses canvas coordinates directly.
void panda(cairo_t* cr, Point feet, double phase, bool grandpa) {
    const Colour white = Colour::hex(0xf7f4ee), black = Colour::hex(0x26232e);
    if (grandpa) {
        // Rocking chair and the old panda with glasses, beard and a cup of tea.
        double rock = 0.08 * std::sin(kTau * phase);
        cairo_save(cr);
        // Rocking pivots about the point on the floor, by up to 0.08 radians either way, and takes
        // chair, panda and cup along.
        cairo_translate(cr, feet.x, feet.y);
        cairo_rotate(cr, rock);
        const Colour wood = Colour::hex(0x9a5a2a);
        // The centre lies 300 above the floor and the radius is 300, so the runner's lowest point
        // touches the floor at the origin. The angles lie evenly about straight down, M_PI * 0.5.
        content::arc(cr, 0, -300, 300, M_PI * 0.38, M_PI * 0.62, 12 + 8, kOutline);
        content::arc(cr, 0, -300, 300, M_PI * 0.38, M_PI * 0.62, 12, wood);
        content::roundedRect(cr, -80, -190, 20, 180, 8, S(wood));
        content::roundedRect(cr, -80, -70, 150, 18, 8, S(wood));
        content::line(cr, {60, -60}, {60, -10}, 12, wood);
        content::ellipse(cr, 0, -110, 62, 64, S(white));
        content::ellipse(cr, 40, -58, 30, 18, S(black));
        content::ellipse(cr, -10, -58, 30, 18, S(black));
        double sip = pulse(phase, 0.5, 0.25);
        // The hand goes from {48, -110} to {38, -150} for a sip. The cup is placed relative to the
        // hand, and the head bends down by 4 at the same time to meet it.
        Point hand{48 - 10 * sip, -110 - 40 * sip};
        content::capsule(cr, {30, -140}, hand, 17, S(black));
        content::roundedRect(cr, hand.x - 12, hand.y - 30, 26, 28, 6, S(Colour::hex(0xe8f2ff), 4));
        Point h{10, -196 + 4 * sip};
        content::circle(cr, h.x - 40, h.y - 34, 18, S(black));
        content::circle(cr, h.x + 40, h.y - 34, 18, S(black));
        content::circle(cr, h.x, h.y, 54, S(white));
        content::ellipse(cr, h.x - 20, h.y - 4, 16, 20, F(black));
        content::ellipse(cr, h.x + 22, h.y - 4, 16, 20, F(black));
        eye(cr, {h.x - 18, h.y - 6}, 7, 0.5, 0.5, black);
        eye(cr, {h.x + 20, h.y - 6}, 7, 0.5, 0.5, black);
        // The lenses are mostly transparent, so the half-closed eyes beneath still show. They have
        // to come after the eyes for that.
        content::circle(cr, h.x - 18, h.y - 6, 16, F(Colour::hex(0xbfe8ff, 0.25), 4));
        content::circle(cr, h.x + 20, h.y - 6, 16, F(Colour::hex(0xbfe8ff, 0.25), 4));
        content::line(cr, {h.x - 2, h.y - 6}, {h.x + 4, h.y - 6}, 4, kOutline);
        content::ellipse(cr, h.x + 2, h.y + 14, 8, 6, F(black));
        content::polygon(cr, {{h.x - 22, h.y + 26}, {h.x + 26, h.y + 26}, {h.x + 4, h.y + 70 + 6 * std::sin(kTau * phase)}},
                         S(Colour::hex(0xe8e8e8), 4));
        cairo_restore(cr);
        return;
    }
    // Standing panda waving from its glass tube.
    double wave = std::sin(kTau * phase * 2);
    content::ellipse(cr, feet.x - 26, feet.y - 14, 22, 16, S(black));
    content::ellipse(cr, feet.x + 26, feet.y - 14, 22, 16, S(black));
    content::ellipse(cr, feet.x, feet.y - 80, 56, 66, S(white));
    content::capsule(cr, {feet.x - 40, feet.y - 110}, {feet.x - 56, feet.y - 60}, 18, S(black));
    // Taking the absolute value lowers the hand by up to 10 at both ends of the wave, so it
    // follows a shallow arc instead of a straight line.
    Point hand{feet.x + 80 + wave * 10, feet.y - 190 + std::fabs(wave) * 10};
    content::capsule(cr, {feet.x + 40, feet.y - 116}, hand, 18, S(black));
    // A dark band over the chest that covers the tops of both arms and joins them at the
    // shoulders.
    content::ellipse(cr, feet.x, feet.y - 124, 50, 22, F(black));
    Point h{feet.x, feet.y - 176};
    content::circle(cr, h.x - 40, h.y - 36, 18, S(black));
    content::circle(cr, h.x + 40, h.y - 36, 18, S(black));
    content::circle(cr, h.x, h.y, 52, S(white));
    content::ellipse(cr, h.x - 20, h.y - 4, 16, 20, F(black));
    content::ellipse(cr, h.x + 22, h.y - 4, 16, 20, F(black));
    double blink = pulse(phase, 0.8, 0.06);
    eye(cr, {h.x - 18, h.y - 6}, 7, 0.3, 1.0 - blink, black);
    eye(cr, {h.x + 20, h.y - 6}, 7, 0.3, 1.0 - blink, black);
    content::ellipse(cr, h.x + 2, h.y + 14, 8, 6, F(black));
    content::arc(cr, h.x + 2, h.y + 18, 12, 0.4, M_PI - 0.4, 4, kOutline);
}

// A still figure: there is no phase, and the eyes are the only thing that differs between calls.
// The ball it balances is not drawn here.
void seal(cairo_t* cr, Point base, bool eyesOpen) {
    const Colour skin = Colour::hex(0x5a6a8a), belly = Colour::hex(0x8a9ab8);
    // Circus drum.
    content::roundedRect(cr, base.x - 80, base.y - 70, 160, 80, 14, S(Colour::hex(0xe8333f), 6));
    content::ellipse(cr, base.x, base.y - 70, 80, 18, S(Colour::hex(0xffe14d), 6));
    for (int i = 0; i < 4; ++i)
        content::polygon(cr, {{base.x - 70 + i * 40.0, base.y - 50}, {base.x - 50 + i * 40.0, base.y}, {base.x - 30 + i * 40.0, base.y - 50}},
                         F(Colour::hex(0xffffff)));
    // The seal, nose up to balance the ball.
    content::smoothShape(cr, {{base.x - 60, base.y - 76}, {base.x - 40, base.y - 170}, {base.x + 4, base.y - 250},
                              {base.x + 40, base.y - 236}, {base.x + 36, base.y - 150}, {base.x + 60, base.y - 84}},
                         S(skin));
    content::ellipse(cr, base.x + 6, base.y - 150, 26, 56, F(belly));
    content::polygon(cr, {{base.x + 30, base.y - 150}, {base.x + 90, base.y - 120}, {base.x + 40, base.y - 118}}, S(skin));
    content::polygon(cr, {{base.x - 40, base.y - 140}, {base.x - 96, base.y - 112}, {base.x - 48, base.y - 110}}, S(skin));
    Point h{base.x + 18, base.y - 250};
    content::ellipse(cr, h.x, h.y, 34, 30, S(skin));
    content::ellipse(cr, h.x + 16, h.y - 22, 16, 12, S(belly));
    content::circle(cr, h.x + 26, h.y - 30, 6, F(kOutline));
    if (eyesOpen) {
        // -1.2 radians points the gaze almost straight up, towards where the nose is held.
        eye(cr, {h.x - 8, h.y - 4}, 8, -1.2);
    } else {
        content::arc(cr, h.x - 8, h.y - 4, 8, 0.2, M_PI - 0.2, 4, kOutline);
    }
    for (int k = -1; k <= 1; ++k)
        content::line(cr, {h.x + 14, h.y - 16 + k * 4}, {h.x + 40, h.y - 12 + k * 8}, 2, kOutline);
}

void beachBall(cairo_t* cr, Point c, double r, double phase) {
    const Colour colours[] = {Colour::hex(0xe8333f), Colour::hex(0xffffff), Colour::hex(0x2f8ae8),
                              Colour::hex(0xffffff), Colour::hex(0xffe14d), Colour::hex(0xffffff)};
    double turn = phase * kTau / 3.0;  // the pattern repeats every third of a turn
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, kTau);
    // The wedges below are drawn out to 1.1 times the radius and cut back by this clip, so they
    // fill the disc right up to its edge.
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        double a0 = turn + i * kTau / 6, a1 = a0 + kTau / 6;
        cairo_new_path(cr);
        // Starting at the centre makes the arc a pie slice when the path is closed. There are six
        // slices of 60 degrees, one for each entry in colours, so the loop count and the array
        // have to agree.
        cairo_move_to(cr, c.x, c.y);
        cairo_arc(cr, c.x, c.y, r * 1.1, a0, a1);
        cairo_close_path(cr);
        content::setColour(cr, colours[i]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    content::circle(cr, c.x, c.y, r * 0.18, F(Colour::hex(0xffffff), 3));
    // The rim is drawn after the restore, since the clip would take away its outer half.
    content::arc(cr, c.x, c.y, r, 0, kTau, 5, kOutline);
    // The highlight ignores the rotation, so the ball turns under a light that stays still.
    content::arc(cr, c.x - r * 0.2, c.y - r * 0.2, r * 0.6, M_PI * 1.05, M_PI * 1.45, 5, kWhite.withAlpha(0.6));
}

void flamingHoop(cairo_t* cr, Point c, double r, double phase) {
    const Colour flameA = Colour::hex(0xff7a1a), flameB = Colour::hex(0xffd23d);
    // Stand.
    content::roundedRect(cr, c.x - 8, c.y + r, 16, 90, 6, S(Colour::hex(0xc0c6d0)));
    content::roundedRect(cr, c.x - 50, c.y + r + 84, 100, 18, 8, S(Colour::hex(0xe8333f)));
    // Flames round the ring, each flickering at its own whole-number rate so the loop closes.
    for (int i = 0; i < 16; ++i) {
        double a = i * kTau / 16;
        double flick = 0.6 + 0.4 * std::sin(kTau * phase * (1 + i % 3) + i);
        // flick lies between 0.2 and 1.0, so a flame is between 30.4 and 48 high. Adding i to the
        // sine's argument keeps neighbours with the same rate out of step.
        double len = 26 + 22 * flick;
        Point base{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
        // Flames always lick upwards.
        Point tip{base.x + std::cos(a) * 8 + 6 * std::sin(kTau * phase + i), base.y - len};
        content::smoothShape(cr, {{base.x - 12, base.y + 4}, {tip.x, tip.y}, {base.x + 12, base.y + 4}, {base.x, base.y + 14}},
                             S(i % 2 ? flameA : flameB, 3.5));
    }
    // The ring itself, its stripes turning.
    content::arc(cr, c.x, c.y, r, 0, kTau, 22, kOutline);
    // The ring comes after the flames and covers their feet, so they seem to rise from behind it.
    content::arc(cr, c.x, c.y, r, 0, kTau, 14, Colour::hex(0xffffff));
    for (int i = 0; i < 12; ++i) {
        // Stripes are 30 degrees apart and 15 wide. Over the loop they turn by 60 degrees, two
        // whole spacings, so the pattern fits onto itself at the seam.
        double a0 = i * kTau / 12 + phase * kTau / 6;
        content::arc(cr, c.x, c.y, r, a0, a0 + kTau / 24, 14, Colour::hex(0xe8333f));
    }
}

void crab(cairo_t* cr, Point feet, double phase) {
    const Colour red = Colour::hex(0xe8453a);
    double sway = 14 * std::sin(kTau * phase);
    // The claws move in opposition: one is at its highest when the other is at its lowest.
    double clawA = std::sin(kTau * phase), clawB = -clawA;
    Point b{feet.x + sway, feet.y - 50};
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 3; ++k) {
            // k and side shift the sine, so the legs kick at different moments. Only the knee
            // moves up and down; the foot stays at feet.y and slides sideways with the body.
            double kick = 6 * std::sin(kTau * phase + k + side);
            Point a{b.x + side * (26 + k * 12), b.y + 10};
            Point knee{a.x + side * 24, a.y + 4 + kick};
            Point f{knee.x + side * 8, feet.y};
            // The wide dark line under the red one leaves an edge of 4 on both sides, so the
            // polyline looks outlined like the other shapes.
            content::polyline(cr, {a, knee, f}, 8 + 8, kOutline);
            content::polyline(cr, {a, knee, f}, 8, red.shade(0.12));
        }
    for (int side = -1; side <= 1; side += 2) {
        double lift = side < 0 ? clawA : clawB;
        Point s{b.x + side * 40, b.y - 10};
        Point e{b.x + side * 66, b.y - 40 - lift * 24};
        // The claw rises more than the elbow, 34 against 24, so the arm stretches as it lifts: the
        // claw's height goes from 44 to 112 above the body's centre.
        Point cl{b.x + side * 70, b.y - 78 - lift * 34};
        content::polyline(cr, {s, e}, 10 + 8, kOutline);
        content::polyline(cr, {s, e}, 10, red);
        // Pincer: a fat lower finger and a thinner upper one, snapping open and shut.
        double snap = 0.35 + 0.3 * std::sin(kTau * phase * 2 + side);
        cairo_save(cr);
        cairo_translate(cr, cl.x, cl.y + 10);
        // Mirrors the left claw, so both sides share one set of points. The loop steps by 2 from
        // -1, so side is never 0, which would collapse the transform.
        cairo_scale(cr, side, 1);
        cairo_rotate(cr, -0.4);
        content::smoothShape(cr, {{-18, 10}, {-14, -14}, {6, -30}, {26, -20}, {8, -8}, {10, 12}}, S(red));
        // Added to the rotation above, so it turns the upper finger alone. snap runs from 0.05 to
        // 0.65 radians, twice per loop.
        cairo_rotate(cr, -snap);
        content::smoothShape(cr, {{-10, 0}, {0, -26}, {20, -44}, {24, -34}, {10, -14}, {6, 4}}, S(red.lighter(0.08), 4.5));
        cairo_restore(cr);
    }
    content::ellipse(cr, b.x, b.y, 54, 34, S(red));
    for (int side = -1; side <= 1; side += 2) {
        content::line(cr, {b.x + side * 14, b.y - 26}, {b.x + side * 18, b.y - 52}, 6 + 6, kOutline);
        content::line(cr, {b.x + side * 14, b.y - 26}, {b.x + side * 18, b.y - 52}, 6, red);
        // Both eyes look down at M_PI / 2, and side turns them in opposite directions: inwards
        // while the sine is positive, outwards while it is negative.
        eye(cr, {b.x + side * 18, b.y - 58}, 10, M_PI / 2 + side * 0.5 * std::sin(kTau * phase));
    }
    content::arc(cr, b.x, b.y + 2, 14, 0.3, M_PI - 0.3, 4, kOutline);
}

void hatRabbit(cairo_t* cr, Point hatBase, double phase) {
    // 0 at the start and end of the loop, 1 in the middle, level at both, so the rabbit rises and
    // sinks smoothly.
    double up = 0.5 - 0.5 * std::cos(kTau * phase);
    const Colour fur = Colour::hex(0xf7f4ee), pink = Colour::hex(0xffa0b4);
    double hatTop = hatBase.y - 120;
    // The rabbit rises out of the hat, clipped by the brim.
    cairo_save(cr);
    // Keeps everything above the brim and cuts off what is still inside the hat. The rectangle
    // starts at x = 0 and is 4000 wide, so the hat has to lie within that range.
    cairo_rectangle(cr, 0, 0, 4000, hatTop + 6);
    cairo_clip(cr);
    // At up = 0 the top of the head is 20 below the hat's top and so hidden, with just the ears
    // able to show. At up = 1 the chin is 20 above it.
    double y = hatTop + 60 - up * 120;
    double ear = 0.2 * std::sin(kTau * phase * 2);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, hatBase.x + side * 16, y - 40);
        // The ears lean outwards by 0 to 0.4 radians, and side mirrors the angle so they open and
        // close together.
        cairo_rotate(cr, side * (0.2 + ear));
        content::ellipse(cr, 0, -34, 12, 36, S(fur));
        content::ellipse(cr, 0, -32, 5, 24, F(pink));
        cairo_restore(cr);
    }
    content::circle(cr, hatBase.x, y, 40, S(fur));
    eye(cr, {hatBase.x - 14, y - 6}, 8, 1.2);
    eye(cr, {hatBase.x + 14, y - 6}, 8, 1.2);
    content::ellipse(cr, hatBase.x, y + 12, 6, 5, F(pink, 2.5));
    content::arc(cr, hatBase.x, y + 16, 10, 0.3, M_PI - 0.3, 3, kOutline);
    // The clip must end here, because the hat itself lies below the cut.
    cairo_restore(cr);
    // The top hat, upside down, brim on top.
    const Colour hat = Colour::hex(0x2b2233);
    content::drawShape(cr, S(hat, 6), [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, hatBase.x - 56, hatTop);
        cairo_line_to(c, hatBase.x - 48, hatBase.y);
        cairo_line_to(c, hatBase.x + 48, hatBase.y);
        cairo_line_to(c, hatBase.x + 56, hatTop);
        cairo_close_path(c);
    });
    content::line(cr, {hatBase.x - 52, hatBase.y - 36}, {hatBase.x + 52, hatBase.y - 36}, 12, Colour::hex(0xe8333f));
    // The brim reaches 16 below hatTop and so covers the straight cut the clip made 6 below it.
    content::ellipse(cr, hatBase.x, hatTop, 78, 16, S(hat.mix(kWhite, 0.1), 6));
    content::ellipse(cr, hatBase.x, hatTop, 54, 9, F(Colour::hex(0x120c18)));
    // Sparkles of magic when he is out.
    for (int i = 0; i < 3; ++i) {
        double a = i * 2.1 + phase * kTau;
        double s = up * 12;
        // The sparkles grow with the rabbit's height; below a size of 2, when up is under 1/6,
        // they are left out.
        if (s < 2) continue;
        Point p{hatBase.x + std::cos(a) * 80, hatTop - 60 + std::sin(a) * 30};
        std::vector<Point> st;
        for (int k = 0; k < 8; ++k) {
            // Eight points alternate between the full radius and 0.35 of it, which gives a star
            // with four rays.
            double rr = k % 2 == 0 ? s : s * 0.35;
            st.push_back({p.x + rr * std::cos(k * M_PI / 4), p.y + rr * std::sin(k * M_PI / 4)});
        }
        content::polygon(cr, st, F(Colour::hex(0xffe14d), 2.5));
    }
}

void jumpingFish(cairo_t* cr, int width, int height, double phase) {
    double water = height - 40.0;
    // The fish follows an arc out of the water and back in over the loop.
    double t = phase;
    double x = width * (0.2 + 0.6 * t);
    // At t = 0 and t = 1 the centre is 30 under the water line. At t = 0.5 the terms in height
    // cancel, and the top of the leap is at y = 100 whatever the canvas height.
    double y = water + 30 - std::sin(M_PI * t) * (height - 110);
    // The angle of travel, taken from the derivatives of y and x over t: nose up at the start,
    // level at the top and nose down at the end. A change to the path above has to be repeated
    // here, or the fish will point off its course.
    double angle = std::atan2(-std::cos(M_PI * t) * (height - 110) * M_PI, 0.6 * width);
    cairo_save(cr);
    // Hides what is below the water line, so the fish seems to come out of the surface and sink
    // back through it.
    cairo_rectangle(cr, 0, 0, width, water + 4);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const Colour fish = Colour::hex(0xff9a2a);
    content::polygon(cr, {{-40, 0}, {-66, -22}, {-62, 22}}, S(fish.shade(0.15)));
    content::ellipse(cr, 0, 0, 46, 24, S(fish));
    content::polygon(cr, {{-6, -20}, {10, -38}, {20, -18}}, S(fish.shade(0.1), 4));
    content::line(cr, {-16, -14}, {-16, 14}, 4, fish.shade(0.3));
    eye(cr, {24, -6}, 7, 0.0);
    cairo_restore(cr);
    cairo_restore(cr);
    // Splashes where it leaves and enters.
    for (double sx : {width * 0.2, width * 0.8}) {
        // The left splash peaks just after the start, the right one just before the end. The
        // pulses wrap, so at phase 0 both are at about 0.85 and carry on evenly across the seam.
        double near = std::max(pulse(phase, sx < width / 2 ? 0.05 : 0.95, 0.2), 0.0);
        if (near < 0.05) continue;
        // Five drops fan out from the spot. The middle one is the tallest, and the outer two end
        // 16 lower.
        for (int k = -2; k <= 2; ++k)
            content::capsule(cr, {sx + k * 10, water}, {sx + k * 16, water - 20 - near * 30 + std::abs(k) * 8}, 4,
                             F(Colour::hex(0xbfe9f7), 3));
    }
    content::ellipse(cr, width * 0.2, water + 4, 40, 8, F(Colour::hex(0xbfe9f7, 0.7)));
    content::ellipse(cr, width * 0.8, water + 4, 40, 8, F(Colour::hex(0xbfe9f7, 0.7)));
}

void waves(cairo_t* cr, int width, int height, double phase) {
    const Colour deep = Colour::hex(0x1f7ac8), mid = Colour::hex(0x2f9ae0), foam = Colour::hex(0xe8f8ff);
    // Six waves fit across the canvas.
    const double wavelength = width / 6.0;
    for (int layer = 0; layer < 2; ++layer) {
        // The two layers slide in opposite directions, each by exactly one wavelength per loop, so
        // their shapes repeat at the seam.
        double shift = (layer == 0 ? phase : -phase) * wavelength;
        double top = 30.0 + layer * 40;
        double amp = 16 - layer * 4;
        content::drawShape(cr, content::Style{layer ? mid : deep, 5, kOutline, 0.0, 0.0}, [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, -10, height + 10.0);
            // The extra waves on both sides allow for the shift. At width 600 a wavelength is 100
            // and the row runs from -100 to 800 before shifting; moved by up to 100 either way, it
            // still covers 0 to 600.
            for (int i = -1; i <= 7; ++i) {
                double x0 = i * wavelength + shift;
                cairo_line_to(c, x0, top + amp);
                cairo_curve_to(c, x0 + wavelength * 0.3, top - amp, x0 + wavelength * 0.6, top - amp, x0 + wavelength, top + amp);
            }
            cairo_line_to(c, width + 10.0, height + 10.0);
            cairo_close_path(c);
        });
        for (int i = -1; i <= 7; ++i) {
            // Puts the foam near the crest, which is between the two control points at 0.3 and 0.6
            // of the wave, and adds the same shift so that it rides along.
            double x0 = i * wavelength + shift + wavelength * 0.45;
            content::arc(cr, x0, top + 4, 16, M_PI * 1.2, M_PI * 1.8, 5, foam);
        }
    }
    // The pool's tiles seen through the water, and light dancing on them.
    for (double y = 140; y < height; y += 46) content::line(cr, {0, y}, {double(width), y}, 3, Colour::hex(0x8ad0ff, 0.35));
    for (double x = 40; x < width; x += 80) content::line(cr, {x, 140}, {x, double(height)}, 3, Colour::hex(0x8ad0ff, 0.35));
    for (int i = 0; i < 9; ++i) {
        // Patches that pass the right side start again on the left. x runs from -40 to width + 40
        // and a patch reaches 26 to either side, so the jump happens out of sight. height has to
        // be above 170 for the second remainder to make sense.
        const double x = std::fmod(i * 131.0 + phase * wavelength, width + 80.0) - 40, y = 150 + std::fmod(i * 57.0, height - 170.0);
        content::polyline(cr, {{x - 26, y}, {x - 10, y - 6}, {x + 8, y}, {x + 26, y - 5}}, 4, Colour::hex(0xe8f8ff, 0.7));
    }
}

// br is the place on the branch under the bird, which is laid out facing right.
void crow(cairo_t* cr, Point br, double phase, bool facingLeft) {
    const Colour black = Colour::hex(0x2a2436), sheen = Colour::hex(0x4a3f6a), beak = Colour::hex(0xf2b83a);
    // The branch and its twig are drawn before the mirroring, so they look the same whichever way
    // the crow faces.
    branch(cr, {br.x - 120, br.y + 10}, {br.x + 120, br.y}, 11, Colour::hex(0x3a2a2a));
    content::line(cr, {br.x + 60, br.y + 4}, {br.x + 100, br.y - 30}, 8, Colour::hex(0x3a2a2a));
    cairo_save(cr);
    if (facingLeft) {
        // Flips x about br.x, so the feet stay on the same spot of the branch.
        cairo_translate(cr, br.x, 0);
        cairo_scale(cr, -1, 1);
        cairo_translate(cr, -br.x, 0);
    }
    // The loop: looks around, caws, ruffles its wings, blinks.
    double caw = pulse(phase, 0.3, 0.07);
    // The wings move from 0.62 to 0.82, after the caw (0.23 to 0.37) and the blink (0.47 to 0.53),
    // so the events do not overlap.
    double wings = pulse(phase, 0.72, 0.1);
    double blink = pulse(phase, 0.5, 0.03);
    double look = std::sin(kTau * phase * 2) * 0.25;
    double bob = 4 * std::sin(kTau * phase * 3);
    // The body takes 0.3 of the bob; the head adds the full bob to that and so moves more than the
    // body.
    Point b{br.x, br.y - 44 + bob * 0.3};
    content::polygon(cr, {{b.x - 30, b.y + 6}, {b.x - 78, b.y + 30}, {b.x - 70, b.y + 8}}, S(black));
    content::line(cr, {br.x - 6, br.y - 12}, {br.x - 8, br.y + 2}, 5, beak);
    content::line(cr, {br.x + 10, br.y - 12}, {br.x + 12, br.y + 2}, 5, beak);
    cairo_save(cr);
    cairo_translate(cr, b.x - 10, b.y - 12);
    cairo_rotate(cr, -1.3 * wings);
    content::ellipse(cr, -10, 10, 36, 18, S(sheen));
    cairo_restore(cr);
    content::ellipse(cr, b.x, b.y, 40, 30, S(black));
    // The second wing appears only while the wings are raised. It lies over the body, whereas the
    // first one is drawn before it and is partly hidden.
    if (wings > 0.2) {
        cairo_save(cr);
        cairo_translate(cr, b.x + 6, b.y - 14);
        cairo_rotate(cr, -1.0 * wings);
        content::ellipse(cr, -16, 8, 34, 16, S(sheen));
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, b.x + 30, b.y - 30 + bob);
    // The head swings by 0.25 either way, and a caw tips it up to 0.3 further back.
    cairo_rotate(cr, look - 0.3 * caw);
    content::circle(cr, 0, 0, 24, S(black));
    eye(cr, {8, -6}, 7, 0.0, 1.0 - blink, black);
    content::polygon(cr, {{18, -4}, {50, 4 - caw * 4}, {18, 6}}, S(beak, 4));
    // The upper tip rises from 4 to 0 and the lower one drops from 10 to 24, so the gap at the
    // tips opens from 6 to 24 at the height of the caw.
    content::polygon(cr, {{18, 8}, {46, 10 + caw * 14}, {18, 14}}, S(beak.shade(0.15), 4));
    cairo_restore(cr);
    // The second restore undoes the mirroring; the one before it belongs to the head.
    cairo_restore(cr);
}

}  // namespace world::critters
