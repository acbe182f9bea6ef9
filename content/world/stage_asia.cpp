// Stage 2, asia: a temple garden pond at sunset — Mount Fuji, a pagoda, cherry blossom, a frog,
// three gulls, ripples and drifting clouds.
#include <cmath>

#include "world/critters.h"
#include "world/stage_art.h"
#include "world/stage_ground.h"

namespace world {

using namespace paint;
using content::kOutline;

namespace {

// The hoop style at the end of the file uses this red as well, for the rim and the board mark, so
// a change here recolours the pagoda, the torii and the hoop together.
const Colour kRed = Colour::hex(0xd8322a);
const Colour kWater = Colour::hex(0x3aa8b8);
const Colour kBlossom = Colour::hex(0xffb3cf);

// X() and Y() assume the fixed 1080 x 2400 canvas while other spans use c.width and c.height, so
// the context must have exactly that size. Parts are painted back to front, and a later part
// covers an earlier one.
void background(const PaintContext& c) {
    cairo_t* cr = c.cr;
    ground::skyGradient(cr, 0, 0, c.width, Y(-0.25), {Colour::hex(0xf48a82), Colour::hex(0xf8b894), Colour::hex(0xfde0b0)});
    // Below the path, a raked gravel garden down to the bottom: rake lines in perspective, moss
    // islands with rocks that the lines curve round, stepping stones with their shadows.
    double top = Y(-0.25);
    // This grass band runs from pixel 1470 to 1610. The path slab painted later starts at about
    // 1502, so only a strip some 32 pixels high stays visible.
    content::setColour(cr, Colour::hex(0x8ac45a));
    cairo_rectangle(cr, 0, top, c.width, Y(-0.38) - top);
    cairo_fill(cr);
    content::line(cr, {0, top}, {double(c.width), top}, 6, kOutline);
    ground::Floor f;
    // This value has to match the -0.38 used for gravelTop and for the bottom of the path,
    // otherwise the floor's far line and the painted gravel drift apart.
    f.farY = -0.38;
    const double gravelTop = Y(-0.38);
    ground::skyGradient(cr, 0, gravelTop, c.width, c.height - gravelTop, {Colour::hex(0xe6dcc4), Colour::hex(0xd2c6aa)});
    // Starting at 1 and stopping at 39 keeps v between 0.025 and 0.975, so no rake line falls on
    // the floor's two extreme edges.
    for (int i = 1; i < 40; ++i) {
        const double v = i / 40.0;
        std::vector<Point> rake;
        for (int k = 0; k <= 24; ++k) {
            const double u = -1.0 + k / 12.0;
            Point p = f.at(u, v);
            // The 0.9 per step makes the wave along a line, and the 0.5 per line shifts it a
            // little from one line to the next. Multiplying by the floor scale keeps the wobble in
            // proportion to the perspective.
            p.y += std::sin(k * 0.9 + i * 0.5) * 3 * f.scale(v);
            rake.push_back(p);
        }
        content::polyline(cr, rake, 2 + 1.5 * f.scale(v), Colour::hex(0xa8987a));
    }
    // These points are floor coordinates (u across, v in depth), not world positions. They are
    // listed by growing v, so a later island paints over an earlier one where they meet.
    for (Point m : {Point{-0.05, 0.45}, Point{0.25, 0.95}, Point{-0.32, 1.0}}) {
        const Point at = f.at(m.x, m.y);
        const double s = f.scale(m.y);
        // Gravel-coloured discs first blot out the wavy rake lines. The largest, 148 x 44 times
        // the scale, has the same radii as the outermost ring drawn next, so the rake lines stop
        // at that ring.
        for (int ring = 3; ring >= 1; --ring)
            content::ellipse(cr, at.x, at.y, (70 + ring * 26) * s, (20 + ring * 8) * s, content::flat(Colour::hex(0xe6dcc4), 0));
        for (int ring = 1; ring <= 3; ++ring) {
            // The scaling applies only while the circle's path is built. Cairo keeps the path
            // after the restore but uses the current matrix for the pen, so stroking afterwards
            // gives the ellipse an even line width.
            cairo_save(cr);
            cairo_translate(cr, at.x, at.y);
            cairo_scale(cr, (70 + ring * 26) * s, (20 + ring * 8) * s);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            content::setColour(cr, Colour::hex(0xb8aa8a));
            cairo_set_line_width(cr, 2 + 1.5 * s);
            cairo_stroke(cr);
        }
        content::ellipse(cr, at.x, at.y, 70 * s, 20 * s, outlined(Colour::hex(0x5a9a3a), 5));
        content::ellipse(cr, at.x - 10 * s, at.y - 14 * s, 30 * s, 24 * s, outlined(Colour::hex(0x9a968e), 5));
    }
    // The slab spans 108 pixels and ends at Y(-0.38), where the gravel begins. Starting 10 pixels
    // off the canvas on both sides hides its rounded ends and side outlines.
    content::roundedRect(cr, -10, Y(-0.28), c.width + 20, 0.1 * kPpu, 20, outlined(Colour::hex(0xd8cbb0), 6));
    for (int i = 0; i < 8; ++i) content::line(cr, {70.0 + i * 140, Y(-0.28)}, {60.0 + i * 140, Y(-0.38)}, 4, Colour::hex(0xa89a80));
    for (int i = 0; i < 6; ++i) {
        // Stones alternate between two rows, at pixel 1740 and about 1805. The shadow is shifted 6
        // right and 12 down and must be painted before its stone.
        const double sx = 90 + i * 190.0, sy = Y(-0.5 - (i % 2) * 0.06);
        content::ellipse(cr, sx + 6, sy + 12, 72, 22, content::flat(Colour::hex(0x5a4a3a, 0.3), 0));
        content::ellipse(cr, sx, sy, 70, 26, outlined(Colour::hex(0xb8b2a8), 5));
    }
    // Azalea bushes, irises and two stone lanterns in the garden below the path.
    for (int i = 0; i < 5; ++i) {
        double bx = 60 + i * 240.0, by = Y(-0.7 - (i % 2) * 0.05);
        content::circle(cr, bx - 40, by, 50, outlined(Colour::hex(0x3f9a4a), 5));
        content::circle(cr, bx + 30, by - 10, 60, outlined(Colour::hex(0x4aaa52), 5));
        // Blossoms step 22 pixels from bx - 60 to bx + 50 and alternate in both height and colour,
        // so the same parity gives an upper pale row and a lower pink one.
        for (int k = 0; k < 6; ++k)
            content::circle(cr, bx - 60 + k * 22.0, by - 30 + (k % 2) * 26.0, 9, outlined(k % 2 ? Colour::hex(0xff6fa8) : kBlossom, 3));
    }
    for (int i = 0; i < 9; ++i) {
        double ix = 40 + i * 125.0, iy = Y(-0.88);
        for (int k = -1; k <= 1; ++k) content::line(cr, {ix, iy}, {ix + k * 16, iy - 60}, 6, Colour::hex(0x2f8a3a));
        content::polygon(cr, {{ix - 14, iy - 64}, {ix, iy - 92}, {ix + 14, iy - 64}, {ix, iy - 56}}, outlined(Colour::hex(0x7a5ad8), 3));
    }
    for (double lx : {X(-0.38), X(0.4)}) {
        // The lantern is stacked upwards from this line: foot to 30, post to 110, lamp box to 170,
        // roof tip to 220 pixels above it. A changed part height means moving the parts above it
        // too.
        double base = Y(-0.56);
        const Colour stone = Colour::hex(0xb8b2a8);
        content::roundedRect(cr, lx - 40, base - 30, 80, 30, 6, outlined(stone, 5));
        content::roundedRect(cr, lx - 14, base - 110, 28, 80, 4, outlined(stone, 5));
        content::roundedRect(cr, lx - 44, base - 170, 88, 60, 8, outlined(stone, 5));
        content::roundedRect(cr, lx - 20, base - 158, 40, 36, 4, outlined(Colour::hex(0xffe07a), 4));
        content::polygon(cr, {{lx - 70, base - 170}, {lx, base - 220}, {lx + 70, base - 170}}, outlined(stone.shade(0.1), 5));
    }
    // Pebbles and moss clumps along the near edge of the garden.
    for (int i = 0; i < 14; ++i) {
        // The row repeats every four items and the shape every two, so moss clumps fall on rows 0
        // and 2 and pebbles on rows 1 and 3. The i % 3 term breaks up the even spacing.
        const double px = 30 + i * 78.0 + (i % 3) * 14, py = Y(-0.95 - (i % 4) * 0.035);
        if (i % 2)
            content::ellipse(cr, px, py, 34, 16, outlined(Colour::hex(0x9a968e), 5));
        else
            content::ellipse(cr, px, py, 44, 18, outlined(Colour::hex(0x5a9a3a), 5));
    }
    ground::laneShadow(cr, c.width, Y(kGroundY) + 6, 30, 0.25);
    ground::bottomShade(cr, c.width, c.height, Y(-0.62), 0.4);
    // Bamboo at the sides.
    for (int k = 0; k < 3; ++k)
        for (int side = 0; side < 2; ++side) {
            // The stems stand at x = 30, 64 and 98 on the left and are mirrored at 1050, 1016 and
            // 982 on the right. They end at Y(-0.27), just above the path slab.
            double x = side ? c.width - 30.0 - k * 34 : 30.0 + k * 34;
            content::roundedRect(cr, x - 12, Y(0.95), 24, Y(-0.27) - Y(0.95), 10, outlined(Colour::hex(0x7ac43a), 5));
            for (double yy = Y(0.9); yy < Y(-0.25); yy += 110) content::line(cr, {x - 12, yy}, {x + 12, yy}, 4, Colour::hex(0x4a8a2a));
        }
}

void sky(const PaintContext& c) {
    cairo_t* cr = c.cr;
    // Converts world height to a pixel of this picture, whose centre lies at world y = 0.5, so
    // y(0.5) is 650 on the 1300-pixel canvas. The 0.5 must equal the "ciel" position in
    // asiaStage(). The full-screen Y() would give wrong rows here.
    auto y = [&](double wy) { return c.height / 2.0 - (wy - 0.5) * kPpu; };
    ground::skyGradient(cr, 0, 0, c.width, c.height, {Colour::hex(0xf48a82), Colour::hex(0xf8b894), Colour::hex(0xfde0b0)});
    // Painted before the mountain, so the summit at about pixel 780 hides part of the disc, which
    // reaches from 626 to 846.
    content::circle(cr, 640, y(0.42), 110, outlined(Colour::hex(0xe8322a), 0));
    // Mount Fuji with its snow cap.
    content::polygon(cr, {{180, y(0.02)}, {560, y(0.38)}, {660, y(0.38)}, {1080, y(0.0)}}, outlined(Colour::hex(0x7a86b8), 6));
    // The cap reuses the mountain's two summit points and begins and ends close to its slopes. If
    // the mountain's outline moves, these points have to follow.
    content::polygon(cr, {{470, y(0.3)}, {560, y(0.38)}, {660, y(0.38)}, {760, y(0.28)}, {700, y(0.3)}, {650, y(0.26)},
                          {600, y(0.31)}, {540, y(0.27)}},
                     outlined(Colour::hex(0xffffff), 5));
    // y(-0.2) is pixel 1406, below the 1300-pixel canvas, which keeps the hill's closing edge out
    // of the picture.
    ridge(cr, 0, c.width, y(-0.2), {y(0.06), y(0.1), y(0.04), y(0.08), y(0.03)}, outlined(Colour::hex(0x8ab070), 6));
    // Pagoda on the right bank.
    double px = 880, base = y(0.02);
    // Storeys rise 80 pixels at a time and narrow from 190 to 88. A roof reaches 86 pixels above
    // its storey's foot, so the next wall, painted later, overlaps it by 6 and leaves no gap. The
    // feet at world 0.02 lie below the pond's waterline at about 0.087, so the pond covers them in
    // the scene.
    for (int t = 0; t < 4; ++t) {
        double w = 190 - t * 34, yy = base - t * 80;
        content::roundedRect(cr, px - w * 0.35, yy - 60, w * 0.7, 60, 4, outlined(Colour::hex(0xf2e2c8), 5));
        content::polygon(cr, {{px - w * 0.75, yy - 50}, {px - w * 0.4, yy - 86}, {px + w * 0.4, yy - 86}, {px + w * 0.75, yy - 50},
                              {px + w * 0.5, yy - 66}, {px - w * 0.5, yy - 66}},
                         outlined(kRed, 5));
    }
    content::line(cr, {px, base - 320}, {px, base - 400}, 8, kOutline);
    // Torii gate on the left bank, behind where the hoop hangs.
    content::roundedRect(cr, 70, y(0.3), 26, y(0.02) - y(0.3), 4, outlined(kRed, 5));
    content::roundedRect(cr, 270, y(0.3), 26, y(0.02) - y(0.3), 4, outlined(kRed, 5));
    content::polygon(cr, {{30, y(0.33)}, {340, y(0.33)}, {360, y(0.37)}, {10, y(0.37)}}, outlined(kOutline.mix(kRed, 0.3), 5));
    content::roundedRect(cr, 50, y(0.27), 270, 20, 4, outlined(kRed, 5));
    // Cherry branches across the top corners.
    for (int side = 0; side < 2; ++side) {
        double sx = side ? c.width + 10.0 : -10.0, dir = side ? -1.0 : 1.0;
        const double top = side ? 330 : 250;
        // The same curve is drawn twice, 22 wide in outline colour and then 14 wide in brown,
        // which leaves a 4-pixel contour on either side. Both point lists must stay identical.
        content::polyline(cr, {{sx, top}, {sx + dir * 160, top + 70}, {sx + dir * 300, top + 50}, {sx + dir * 420, top + 110}},
                          22, kOutline);
        content::polyline(cr, {{sx, top}, {sx + dir * 160, top + 70}, {sx + dir * 300, top + 50}, {sx + dir * 420, top + 110}},
                          14, Colour::hex(0x5a3a2a));
        for (int i = 0; i < 16; ++i) {
            // Offsets run from 30 to 420, matching the branch's full reach. The sine and the i % 3
            // term scatter the blossoms instead of lining them up.
            double bx = sx + dir * (30 + i * 26.0), by = top + 30 + std::sin(i * 1.9) * 40 + (i % 3) * 20;
            content::circle(cr, bx, by, 18, outlined(i % 3 ? kBlossom : Colour::hex(0xffd0e0), 4));
        }
    }
}

// The water starts 20 pixels down, leaving room above for the 6-pixel shoreline, which would
// otherwise be cut off by the canvas edge.
void pond(const PaintContext& c) {
    cairo_t* cr = c.cr;
    bands(cr, 0, 20, c.width, c.height - 20,
          {Colour::hex(0x5ac0c8), kWater, Colour::hex(0x2f98a8), Colour::hex(0x288898)});
    content::line(cr, {0, 20}, {double(c.width), 20}, 6, kOutline);
    // Reflection of the sun.
    for (int i = 0; i < 5; ++i)
        content::roundedRect(cr, 600 - i * 10.0, 60 + i * 36.0, 80 + i * 20.0, 12, 6, content::flat(Colour::hex(0xffb08a, 0.8), 0));
    for (int i = 0; i < 6; ++i) {
        double x = 60 + i * 180.0 + (i % 2) * 60, y = 110 + (i % 3) * 70.0;
        content::drawShape(cr, outlined(Colour::hex(0x4ab04a), 5), [&](cairo_t* k) {
            // cairo_arc joins itself to an existing current point with a straight line; the new
            // sub-path prevents that.
            cairo_new_sub_path(k);
            cairo_save(k);
            cairo_translate(k, x, y);
            cairo_scale(k, 56, 18);
            // The arc leaves out the first 0.5 radian, about 29 degrees, and the line back to the
            // centre turns that gap into the lily pad's notch.
            cairo_arc(k, 0, 0, 1, 0.5, 2 * M_PI);
            cairo_line_to(k, 0, 0);
            cairo_restore(k);
            cairo_close_path(k);
        });
        if (i % 2 == 0) content::circle(cr, x + 10, y - 10, 12, outlined(kBlossom, 4));
    }
    // Stones along the near bank.
    for (int i = 0; i < 9; ++i)
        content::ellipse(cr, 40 + i * 130.0, c.height - 20.0 - (i % 2) * 10, 80, 30, outlined(Colour::hex(0x9a968e), 5));
}

// Paints three clouds for a strip that can be repeated sideways. The seed moves them: with a width
// of 1200, seed 1 gives x = 173, 573 and 973. Heights stay between 30% and 60% of the canvas, and
// the middle cloud is 20% smaller.
void clouds(const PaintContext& c, double size, double seed) {
    wrapped(c.width, [&](double dx) {
        for (int i = 0; i < 3; ++i) {
            double x = std::fmod(seed * 173 + i * c.width / 3.0, c.width) + dx;
            double y = c.height * (0.45 + 0.15 * std::sin(i * 2.3 + seed));
            cloud(c.cr, x, y, size * (1.0 - 0.2 * (i % 2)), Colour::hex(0xfff0f0));
        }
    });
}

void reflection(const PaintContext& c) {
    wrapped(c.width, [&](double dx) {
        for (int i = 0; i < 14; ++i) {
            // Multiplying by 157 and 53 and wrapping scatters the streaks identically on every
            // run. For i = 7 at width 1200, x is 1142 and the streak is 130 long, so it passes the
            // right edge; the copy at -1200 continues it on the left.
            double x = std::fmod(i * 157.0 + 43.0, c.width) + dx, y = 20 + std::fmod(i * 53.0, c.height - 40.0);
            content::roundedRect(c.cr, x, y, 70 + (i % 4) * 20, 8, 4, content::flat(Colour::hex(0xffffff, 0.55), 0));
        }
    });
}

}  // namespace

StageArt asiaStage() {
    StageArt s;
    s.index = 2;
    s.theme = "asia";
    s.background = background;
    using critters::GullPose;
    // Values are positional and follow the field order of SceneryElement. The role text is not
    // just a note: composeStage() draws a second copy when it begins with "drift". The sky reaches
    // down to world -0.10 and the pond up to 0.105, so the two overlap without a gap.
    s.scenery = {
        {"ciel", ElementKind::backdrop, 1080, 1300, 0, 0.5, "Default", 1, 1, FrameNaming::plain,
         "sunset sky, Mount Fuji, pagoda, torii and cherry branches (three-layer backdrop)", sky},
        {"nuagesP", ElementKind::single, 1200, 200, 0, 1.0, "Default", 2, 1, FrameNaming::plain,
         "drift left 0.001, second copy at x = W", [](const PaintContext& c) { clouds(c, 170, 1.0); }},
        {"nuagesG", ElementKind::single, 1200, 260, 0, 0.86, "Default", 3, 1, FrameNaming::plain,
         "drift left 0.002, second copy at x = W", [](const PaintContext& c) { clouds(c, 260, 2.0); }},
        {"eau", ElementKind::backdrop, 1080, 400, 0, -0.08, "Default", 4, 1, FrameNaming::plain,
         "the pond with lily pads (three-layer backdrop)", pond},
        {"refletEau", ElementKind::single, 1200, 240, 0, -0.03, "Default", 5, 1, FrameNaming::plain,
         "drift right 0.001, second copy at x = -W (shimmer on the water)", reflection},
        {"onde0", ElementKind::frames, 240, 100, -0.3, -0.12, "Default", 6, 6, FrameNaming::plain, "ripple loop",
         [](const PaintContext& c) { critters::ripple(c.cr, {c.width / 2.0, c.height / 2.0}, c.phase(), 110); }},
        {"onde1", ElementKind::frames, 240, 100, 0.04, 0.04, "Default", 6, 6, FrameNaming::plain, "ripple loop",
         [](const PaintContext& c) { critters::ripple(c.cr, {c.width / 2.0, c.height / 2.0}, c.phase(), 110); }},
        {"onde2", ElementKind::frames, 240, 100, 0.3, -0.16, "Default", 6, 6, FrameNaming::plain, "ripple loop",
         [](const PaintContext& c) { critters::ripple(c.cr, {c.width / 2.0, c.height / 2.0}, c.phase(), 110); }},
        {"Grenouille", ElementKind::frames, 240, 180, -0.1, -0.1, "Default", 7, 6, FrameNaming::plain,
         "frog croaking on a lily pad",
         [](const PaintContext& c) { critters::frog(c.cr, {c.width / 2.0 + 6, c.height - 36.0}, c.phase()); }},
        {"mouetteCouveuse", ElementKind::frames, 200, 160, 0.4, 0.12, "Default", 7, 5, FrameNaming::plain,
         "gull brooding on its nest", [](const PaintContext& c) {
             // With five frames the phase takes the values 0, 0.2, 0.4, 0.6 and 0.8. It does not
             // reach 1, so the loop has no duplicate of its first frame.
             critters::gull(c.cr, {c.width / 2.0, c.height - 40.0}, c.phase(), GullPose::brooding);
         }},
        {"mouetteAssise", ElementKind::frames, 200, 170, -0.42, 0.06, "Default", 7, 5, FrameNaming::plain,
         "gull sitting on a rock, looking round", [](const PaintContext& c) {
             critters::gull(c.cr, {c.width / 2.0, c.height - 50.0}, c.phase(), GullPose::sitting);
         }},
        {"mouettePicoreuse", ElementKind::frames, 200, 170, -0.02, -0.24, "Default", 7, 5, FrameNaming::plain,
         "gull pecking on the path", [](const PaintContext& c) {
             // The anchor is at pixel 120 of 170. With the picture centred at world y = -0.24 that
             // is about -0.272, just above the path's upper edge at -0.28.
             critters::gull(c.cr, {c.width / 2.0, c.height - 50.0}, c.phase(), GullPose::pecking);
         }},
    };
    // Positional again: rim, rim shade, board, board face, board mark, bracket, net colour, net
    // kind, emblem. Swapping two colours still compiles.
    s.hoop = {kRed, Colour::hex(0x9a1a1a), Colour::hex(0x2b2233), Colour::hex(0xf2e2c8), kRed,
              Colour::hex(0x2b2233), Colour::hex(0xffd23d), HoopStyle::Net::silk, "sun"};
    return s;
}

}  // namespace world
