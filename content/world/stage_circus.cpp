// Stage 5, circus: the big top by the sea — striped canvas, the audience, a seal balancing its
// ball, a flaming hoop, a crab, the magician's rabbit and a fish jumping in the pool.
#include <cmath>

#include "world/critters.h"
#include "world/stage_art.h"
#include "world/stage_ground.h"

namespace world {

using namespace paint;
using content::kOutline;

namespace {

const Colour kStripeA = Colour::hex(0xe8333f);
const Colour kStripeB = Colour::hex(0xfff2e0);
const Colour kSawdust = Colour::hex(0xf2c27a);

// Paints the full-screen picture back to front and relies on the fixed 1080 x 2400 size behind X()
// and Y(). The order matters: the curb at the back of the ring comes after the sawdust because it
// covers the seam.
void background(const PaintContext& c) {
    cairo_t* cr = c.cr;
    // Tent canvas in stripes that fan out from the top of the pole.
    Point apex{X(0.0), Y(1.3)};
    content::setColour(cr, kStripeB);
    cairo_paint(cr);
    // Even steps give 13 red wedges of 0.07 radian, with the cream base showing between them.
    // Angles are centred on pi / 2, which points down because y grows downwards. Odd negative
    // steps give -1 for i % 2, which also counts as true and is skipped.
    for (int i = -12; i <= 12; ++i) {
        if (i % 2) continue;
        double a0 = M_PI / 2 + i * 0.07, a1 = a0 + 0.07;
        cairo_new_path(cr);
        cairo_move_to(cr, apex.x, apex.y);
        // The apex is 204 pixels above the canvas and a lower corner is about 2660 away, so a
        // length of 4000 puts the wedge ends well outside the picture.
        cairo_line_to(cr, apex.x + std::cos(a0) * 4000, apex.y + std::sin(a0) * 4000);
        cairo_line_to(cr, apex.x + std::cos(a1) * 4000, apex.y + std::sin(a1) * 4000);
        cairo_close_path(cr);
        content::setColour(cr, kStripeA);
        cairo_fill(cr);
    }
    // Bunting garlands.
    for (int g = 0; g < 2; ++g) {
        double y0 = Y(0.8 - g * 0.16);
        std::vector<Point> rope;
        // Thirteen points are needed for twelve flags, because flag i hangs between points i and i
        // + 1. The sine completes one full wave over the 1080 pixels.
        for (int i = 0; i <= 12; ++i) rope.push_back({i * 90.0, y0 + std::sin(i * M_PI / 6) * 30});
        content::polyline(cr, rope, 4, kOutline);
        for (int i = 0; i < 12; ++i) {
            Point a = rope[i], b = rope[i + 1];
            const Colour flag[] = {Colour::hex(0xffe14d), Colour::hex(0x4da6ff), Colour::hex(0x5bd35b), Colour::hex(0xff7ad8)};
            content::polygon(cr, {a, b, {(a.x + b.x) / 2, (a.y + b.y) / 2 + 60}}, outlined(flag[(i + g) % 4], 4));
        }
    }
    // The stands: tiers of audience.
    double standTop = Y(0.32);
    // Rows go from back to front, 70 pixels apart. Heads rise above their own tier, so a row has
    // to be painted after the one behind it.
    for (int row = 0; row < 4; ++row) {
        double y0 = standTop + row * 70;
        content::roundedRect(cr, -10, y0, c.width + 20, 70, 0, outlined(row % 2 ? Colour::hex(0x5a3a8a) : Colour::hex(0x6a4a9a), 5));
        for (int i = 0; i < 14; ++i) {
            // Odd rows shift by 39, half the 78-pixel spacing, so heads sit between those of the
            // row behind.
            double x = 30 + i * 78.0 + (row % 2) * 39;
            const Colour faces[] = {Colour::hex(0xffd2b0), Colour::hex(0xc98a5a), Colour::hex(0x8a5a3a), Colour::hex(0xf0c8a0)};
            content::circle(cr, x, y0 + 10, 20, outlined(faces[(i + row) % 4], 4));
            // Clothes take the next colour of the face list with its hue turned, so a person's
            // clothes are not derived from their own face colour.
            content::roundedRect(cr, x - 22, y0 + 26, 44, 40, 12, content::flat(faces[(i + row + 1) % 4].rotateHue(150), 4));
        }
    }
    // The ring: sawdust floor and its red-and-gold curb.
    double floorTop = Y(-0.24);
    ground::skyGradient(cr, 0, floorTop, c.width, c.height - floorTop, {kSawdust, Colour::hex(0xe8b46a), Colour::hex(0xd8a05a)});
    // Sawdust raked in rings round the centre of the ring, and scattered chips.
    const ground::Floor f;
    // Eight rings share one centre. Their size grows by 0.16 and their line by 0.6 each time, from
    // 3.6 to 7.8 wide.
    for (int ring = 1; ring < 9; ++ring)
        ground::arc(cr, f, 0, 0.62, 0.16 * ring, 0.7, 0, 2 * M_PI, 3 + 0.6 * ring, Colour::hex(0xc88a44, 0.6));
    ground::scatter(f, 160, -0.9, 0.9, 0.02, 1.0, 11.0, [&](Point at, double size, int i) {
        content::ellipse(cr, at.x, at.y, 4 * size, 1.6 * size, content::flat(Colour::hex(i % 2 ? 0xc88a44 : 0xfff0c0, 0.8), 0));
    });
    ground::laneShadow(cr, c.width, Y(kGroundY) + 6, 34, 0.28);
    // In front of the pool, on tall screens: the pool's tiled rim, then the near curb of the ring
    // with a drum, juggling pins and a ball lying on the sawdust.
    const double rim = Y(-0.9);
    content::roundedRect(cr, -10, rim, c.width + 20, 0.05 * kPpu, 8, outlined(Colour::hex(0xe8f4ff), 6));
    for (int i = 0; i < 14; ++i) content::line(cr, {i * 80.0 + 20, rim + 4}, {i * 80.0 + 20, rim + 0.05 * kPpu - 4}, 4, Colour::hex(0x9ac4e8));
    const double curb = Y(-1.04);
    content::roundedRect(cr, -10, curb, c.width + 20, 50, 10, outlined(kStripeA, 6));
    // Twelve stars at 45 + 90i sit in the middle of twelve equal 90-pixel cells, so the row is
    // symmetrical across the 1080-pixel width.
    for (int i = 0; i < 12; ++i) paint::star(cr, 45 + i * 90.0, curb + 25, 14, Colour::hex(0xffe14d), 3.0);
    // The drum's top reaches pixel 2210, above the lower edge of the pool rim at 2226, so it must
    // be painted after the rim to stand in front of it.
    const double drumX = X(-0.34), drumY = Y(-1.0);
    content::roundedRect(cr, drumX - 80, drumY - 70, 160, 80, 10, outlined(Colour::hex(0x4da6ff), 6));
    for (int k = 0; k < 4; ++k)
        content::line(cr, {drumX - 80 + k * 53.0, drumY - 66}, {drumX - 53 + k * 53.0, drumY + 6}, 6, Colour::hex(0xffe14d));
    // Painted last, centred on the body's upper edge, so the drumhead covers the ends of the
    // diagonal cords.
    content::ellipse(cr, drumX, drumY - 70, 80, 18, outlined(Colour::hex(0xfff2e0), 5));
    for (int k = 0; k < 3; ++k) {
        const double px = X(0.12) + k * 46, py = Y(-0.99) - (k % 2) * 10;
        content::smoothShape(cr, {{px, py - 70}, {px + 14, py - 40}, {px + 10, py}, {px - 10, py}, {px - 14, py - 40}},
                             outlined(k == 1 ? Colour::hex(0x5bd35b) : Colour::hex(0xff7ad8), 5));
        content::line(cr, {px - 11, py - 44}, {px + 11, py - 44}, 5, Colour::hex(0xfff2e0));
    }
    // The phase is fixed at 0.2 because this ball belongs to the still background. The seal's ball
    // uses the same function with the running phase.
    critters::beachBall(cr, {X(0.38), Y(-0.985)}, 42, 0.2);
    ground::bottomShade(cr, c.width, c.height, Y(-0.62), 0.4);
    // Covers pixels 1449 to 1489, across the line at 1459 where tent canvas meets sawdust.
    content::roundedRect(cr, -10, floorTop - 10, c.width + 20, 40, 10, outlined(kStripeA, 6));
    for (int i = 0; i < 12; ++i) paint::star(cr, 45 + i * 90.0, floorTop + 10, 12, Colour::hex(0xffe14d), 3.0);
    // Spotlight pools.
    for (double sx : {X(-0.25), X(0.25)}) {
        cairo_save(cr);
        cairo_translate(cr, sx, Y(-0.36));
        // Squashes the circle of radius 190 into a flat ellipse 47.5 high, so the light seems to
        // lie on the floor. The two pools span x = 80 to 460 and 620 to 1000 and do not overlap.
        cairo_scale(cr, 1.0, 0.25);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 190, 0, 2 * M_PI);
        cairo_restore(cr);
        content::setColour(cr, Colour::hex(0xfff8d0, 0.45));
        cairo_fill(cr);
    }
}

}  // namespace

StageArt circusStage() {
    StageArt s;
    s.index = 5;
    s.theme = "circus";
    s.background = background;
    // The seal and its ball are separate pictures: the ball's centre lies 0.024 right of and 0.18
    // above the seal's, so move both together. "AvantPlan1" elements are drawn by composeStage()
    // after the hoop and walkers, so their order values start again at 0.
    s.scenery = {
        {"Otarie", ElementKind::blink, 260, 320, -0.4, -0.05, "Default", 2, 2, FrameNaming::twoDigits,
         "seal on its drum: \"01\" eyes open, \"02\" eyes closed (blinks)",
         [](const PaintContext& c) { critters::seal(c.cr, {c.width / 2.0 - 18, c.height - 10.0}, c.frame == 0); }},
        {"Ballon", ElementKind::frames, 130, 130, -0.376, 0.13, "Default", 3, 8, FrameNaming::twoDigits,
         "beach ball spinning on the seal's nose",
         [](const PaintContext& c) { critters::beachBall(c.cr, {c.width / 2.0, c.height / 2.0}, 52, c.phase()); }},
        {"Cerceau", ElementKind::frames, 320, 420, 0.33, 0.2, "Default", 3, 15, FrameNaming::threeDigits,
         "flaming hoop on its stand", [](const PaintContext& c) {
             // The ring's centre is at pixel 150 with radius 100, which leaves 60 pixels on either
             // side, 50 above for the flames and 170 below for the stand.
             critters::flamingHoop(c.cr, {c.width / 2.0, 150}, 100, c.phase());
         }},
        {"Lapin", ElementKind::frames, 240, 300, -0.22, -0.5, "Default", 30, 7, FrameNaming::twoDigits,
         "rabbit popping out of the magician's hat", [](const PaintContext& c) {
             critters::hatRabbit(c.cr, {c.width / 2.0, c.height - 16.0}, c.phase());
         }},
        {"Crabe", ElementKind::frames, 240, 200, 0.14, -0.5, "Default", 30, 7, FrameNaming::twoDigits,
         "crab dancing on the ring", [](const PaintContext& c) {
             critters::crab(c.cr, {c.width / 2.0, c.height - 14.0}, c.phase());
         }},
        {"Vagues", ElementKind::frames, 1080, 300, 0, -0.78, "AvantPlan1", 0, 8, FrameNaming::twoDigits,
         "the pool's waves in front", [](const PaintContext& c) { critters::waves(c.cr, c.width, c.height, c.phase()); }},
        {"Poisson", ElementKind::frames, 420, 300, -0.02, -0.66, "AvantPlan1", 1, 6, FrameNaming::twoDigits,
         "fish jumping out of the pool",
         [](const PaintContext& c) { critters::jumpingFish(c.cr, c.width, c.height, c.phase()); }},
    };
    // Positional values in the field order of HoopStyle. The board reuses the tent's two stripe
    // colours, so changing those also changes the hoop.
    s.hoop = {Colour::hex(0xffe14d), Colour::hex(0xc8a21a), kStripeA, kStripeB, Colour::hex(0x4da6ff),
              Colour::hex(0xffe14d), Colour::hex(0xff7ad8), HoopStyle::Net::ribbon, "star"};
    return s;
}

}  // namespace world
