// Stage 0, the dock: a tropical harbour at noon, wooden pier, palms with monkeys, chameleons
// and a toucan.
#include <cmath>

#include "world/critters.h"
#include "world/stage_art.h"
#include "world/stage_ground.h"

namespace world {

using namespace paint;
using content::kOutline;

namespace {

// These colours are shared between layers: kSea tints both the open water and the hole of the
// buoy, and kLeaf both the palm fronds and the corner leaves, so changing one alters several
// pictures.
const Colour kSea = Colour::hex(0x2696cc);
const Colour kWood = Colour::hex(0xb07a45);
const Colour kWoodDark = Colour::hex(0x7d5230);
const Colour kPalmTrunk = Colour::hex(0xc49256);
const Colour kLeaf = Colour::hex(0x3fae4a);
const Colour kSand = Colour::hex(0xf0d496);

// base and top are canvas pixels. lean is how far, in pixels, the trunk bows sideways at half
// height; a negative value bows it to the left.
void palm(cairo_t* cr, Point base, Point top, double lean) {
    // Trunk in rings, then the crown of fronds.
    const int rings = 9;
    for (int i = 0; i < rings; ++i) {
        double t0 = static_cast<double>(i) / rings, t1 = static_cast<double>(i + 1) / rings;
        // The sine is 0 at t = 0 and t = 1, so the bow never moves the trunk's ends. Each ring
        // ends at the point and size where the next begins (30 at the base, 18 at the crown),
        // which leaves no gaps.
        auto at = [&](double t) {
            return Point{base.x + (top.x - base.x) * t + lean * std::sin(t * M_PI), base.y + (top.y - base.y) * t};
        };
        content::taper(cr, at(t0), at(t1), 30 - 12 * t0, 30 - 12 * t1, outlined(i % 2 ? kPalmTrunk : kPalmTrunk.shade(0.12), 5));
    }
    for (int i = 0; i < 7; ++i) {
        // Canvas y grows downwards, so angles from -π to 0 fan the fronds over the upper half; the
        // extra 0.1 tilts the fan a little so that it isn't symmetrical.
        double a = -M_PI + i * M_PI / 6 + 0.1;
        double len = 190 + 30 * (i % 2);
        // Flattening the height to 0.55 and adding 60 makes the tips droop below the middle of the
        // frond. For i = 3, len is 220: the tip ends about 60 pixels above the crown, while mid is
        // about 134 above it.
        Point tip{top.x + std::cos(a) * len, top.y + std::sin(a) * len * 0.55 + 60};
        Point mid{top.x + std::cos(a) * len * 0.5, top.y + std::sin(a) * len * 0.5 - 25};
        content::smoothShape(cr, {top, mid, tip, {mid.x + 18, mid.y + 30}}, outlined(i % 2 ? kLeaf : kLeaf.shade(0.15), 5));
    }
    content::circle(cr, top.x - 14, top.y + 18, 17, outlined(Colour::hex(0x7a4a22), 4));
    content::circle(cr, top.x + 14, top.y + 22, 17, outlined(Colour::hex(0x7a4a22), 4));
}

// Painted from back to front. The sea comes after the island, lighthouse and boat because it hides
// what reaches below the horizon: the lower half of the lighthouse rock and the bottom of the
// hull, which goes down to 0.047 while the horizon is at 0.06. The palms come last, in front of it
// all.
void background(const PaintContext& c) {
    cairo_t* cr = c.cr;
    const double horizon = Y(0.06);
    ground::skyGradient(cr, 0, 0, c.width, horizon,
                        {Colour::hex(0x3fb4ea), Colour::hex(0x66c9f0), Colour::hex(0x9cdcf0), Colour::hex(0xe4f1e0)});
    // The sun stands low over the sea, clear of the coin counter and the score; the clouds keep
    // to the top of tall screens.
    glow(cr, X(-0.09), Y(0.3), 150, Colour::hex(0xfff3a6), 0.45);
    sun(cr, X(-0.09), Y(0.3), 46, Colour::hex(0xffe04a), Colour::hex(0xfff3a6));
    cloud(cr, X(-0.22), Y(0.93), 220, Colour::hex(0xffffff));
    cloud(cr, X(0.24), Y(0.89), 180, Colour::hex(0xffffff));
    // Distant volcano island and lighthouse on the horizon.
    ridge(cr, X(-0.55), X(-0.05), horizon, {Y(0.07), Y(0.14), Y(0.26), Y(0.22), Y(0.12), Y(0.07)},
          outlined(Colour::hex(0x6fbf6a), 5));
    content::polygon(cr, {{X(-0.34), Y(0.245)}, {X(-0.3), Y(0.3)}, {X(-0.26), Y(0.3)}, {X(-0.22), Y(0.23)}},
                     outlined(Colour::hex(0x8a6a5a), 4));
    content::ellipse(cr, X(-0.28), Y(0.34), 26, 18, flatFill(Colour::hex(0xdddddd, 0.8)));
    content::ellipse(cr, X(-0.25), Y(0.4), 34, 22, flatFill(Colour::hex(0xeeeeee, 0.7)));
    // The lighthouse on its rock, left of the disco gauge.
    const double lx = 0.28;
    content::ellipse(cr, X(lx), horizon, 70, 18, outlined(Colour::hex(0x8a7a6a), 5));
    content::polygon(cr, {{X(lx - 0.035), horizon - 6}, {X(lx - 0.022), Y(0.3)}, {X(lx + 0.022), Y(0.3)}, {X(lx + 0.035), horizon - 6}},
                     outlined(Colour::hex(0xffffff), 5));
    for (int i = 0; i < 3; ++i) {
        // The tower's half-width shrinks from 0.035 at height 0.06 to 0.022 at 0.3, and inset
        // follows that slope so the red bands stay within the walls. The lowest band, y0 = 0.09,
        // gets about 0.032. Change the tower's corners and these numbers together.
        const double y0 = 0.09 + i * 0.07, inset = 0.035 - 0.013 * (y0 + 0.02 - 0.06) / 0.24;
        content::polygon(cr, {{X(lx - inset), Y(y0)}, {X(lx + inset), Y(y0)}, {X(lx + inset - 0.002), Y(y0 + 0.03)},
                              {X(lx - inset + 0.002), Y(y0 + 0.03)}},
                         flatFill(Colour::hex(0xe8333f)));
    }
    content::roundedRect(cr, X(lx - 0.028), Y(0.35), 0.056 * kPpu, 0.05 * kPpu, 8, outlined(Colour::hex(0xffe04a), 5));
    content::polygon(cr, {{X(lx - 0.038), Y(0.35)}, {X(lx), Y(0.39)}, {X(lx + 0.038), Y(0.35)}}, outlined(Colour::hex(0xe8333f), 5));
    // Sailboat.
    content::polygon(cr, {{X(-0.04), Y(0.072)}, {X(0.06), Y(0.072)}, {X(0.045), Y(0.047)}, {X(-0.025), Y(0.047)}},
                     outlined(Colour::hex(0xe8333f), 4));
    content::polygon(cr, {{X(0.01), Y(0.076)}, {X(0.01), Y(0.21)}, {X(0.055), Y(0.085)}}, outlined(Colour::hex(0xffffff), 4));
    // The sea down to the bottom of the screen.
    ground::skyGradient(cr, 0, horizon, c.width, c.height - horizon,
                        {Colour::hex(0x46b8e0), kSea, Colour::hex(0x1b77ae), Colour::hex(0x145a88)});
    // Glints on the sea, smaller and closer together towards the horizon, and the sun's path.
    for (int i = 0; i < 40; ++i) {
        // Steps of 0.618034, wrapped at 1, spread t evenly without repeats, and squaring it crowds
        // the glints towards the horizon. For i = 1, t = 0.618 gives near = 0.38 and a radius of
        // about 12, between the limits of 6 and 22. No random numbers are used, so every run
        // places them alike.
        const double t = std::fmod(i * 0.618034, 1.0), near = t * t;
        const double x = std::fmod(i * 233.0 + 57, c.width), y = horizon + 12 + near * (Y(-0.3) - horizon - 12);
        content::arc(cr, x, y, 6 + 16 * near, M_PI * 1.15, M_PI * 1.85, 2 + 3 * near, Colour::hex(i % 4 ? 0xbfe9f7 : 0xffffff));
    }
    // Each bar is twice as wide as its offset to the left, which keeps it centred under the sun at
    // X(-0.09) while the widths grow from 60 to 200.
    for (int i = 0; i < 6; ++i)
        content::roundedRect(cr, X(-0.09) - (30 + i * 14), horizon + 14 + i * 26, 60 + i * 28, 7, 3, flatFill(Colour::hex(0xfff3a6, 0.6)));
    // Both trunks start at x = ±0.56, outside the screen's half-width of 0.5, and bow outwards.
    // The monkeys and the right chameleon have their own positions in dockStage, so moving a palm
    // means moving them too.
    palm(cr, {X(-0.56), Y(-0.3)}, {X(-0.37), Y(0.6)}, -40);
    palm(cr, {X(0.56), Y(-0.3)}, {X(0.4), Y(0.7)}, 40);
}

void pier(const PaintContext& c) {
    cairo_t* cr = c.cr;
    // Turns a world height into a pixel row of this canvas. The 0.43 must match the centre y of
    // -0.43 in the "terre" entry, or the deck shifts away from the height the walkers stand at.
    auto y = [&](double wy) { return c.height / 2.0 - (wy + 0.43) * kPpu; };
    // Pilings first, then the deck's front beam, then the boards walkers stand on.
    for (int i = 0; i < 7; ++i) {
        double x = 40 + i * 166.0;
        // The pilings run to -0.64, a little past the canvas bottom at about -0.62, so their
        // rounded lower ends are cut off and they seem to go on into the water.
        content::roundedRect(cr, x - 22, y(-0.4), 44, y(-0.64) - y(-0.4), 14, outlined(kWoodDark, 6));
        content::line(cr, {x - 8, y(-0.45)}, {x - 8, y(-0.6)}, 4, kWoodDark.shade(0.3));
        content::ellipse(cr, x, y(-0.615), 40, 10, flatFill(Colour::hex(0xbfe9f7, 0.8)));
    }
    // Ten pixels of overhang on either side keep the beam's end outlines off the canvas; the deck
    // above does the same.
    content::roundedRect(cr, -10, y(-0.365), c.width + 20, y(-0.42) - y(-0.365), 6, outlined(kWoodDark.mix(kWood, 0.5), 6));
    for (int i = 0; i < 12; ++i) content::circle(cr, 45 + i * 90.0, y(-0.392), 5, flatFill(Colour::hex(0x4a3020)));
    content::drawShape(cr, outlined(kWood, 6), [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_rectangle(k, -10, y(-0.255), c.width + 20, y(-0.365) - y(-0.255));
    });
    // Four rows of 0.0275 fill the deck exactly, from -0.255 to -0.365. The step of 137 per row
    // staggers the joints: row 0 has them at 0, 211, 422 and so on, row 1 at 137, 348, 559.
    for (int row = 0; row < 4; ++row) {
        double yy = y(-0.255 - row * 0.0275);
        content::line(cr, {0, yy}, {double(c.width), yy}, 3, kWoodDark);
        for (int k = 0; k < 6; ++k) {
            double x = std::fmod(row * 137.0 + k * 211.0, c.width);
            content::line(cr, {x, yy}, {x, yy + 0.0275 * kPpu}, 3, kWoodDark);
            content::circle(cr, x + 12, yy + 14, 3, flatFill(Colour::hex(0x4a3020)));
        }
    }
    // Bollards with rope at both ends.
    for (double bx : {60.0, 1020.0}) {
        // Drawn after the boards, with the top at -0.245 just above the deck's edge at -0.255, so
        // the bollards stand on the pier.
        content::roundedRect(cr, bx - 24, y(-0.245), 48, y(-0.3) - y(-0.245), 12, outlined(Colour::hex(0x4a4a5a), 5));
        content::ellipse(cr, bx, y(-0.245), 30, 10, outlined(Colour::hex(0x5a5a6a), 5));
        content::line(cr, {bx - 24, y(-0.265)}, {bx + 24, y(-0.27)}, 9, Colour::hex(0xe8d49a));
    }
}

// In front of the pier: a strip of sea, then the beach down to the bottom edge — wet sand and
// foam, shells, a starfish, a sandcastle, a bucket and spade, and big leaves in the corners.
// The canvas top is world y -0.6.
void foreground(const PaintContext& c) {
    cairo_t* cr = c.cr;
    // Both are pixel rows counted from the canvas top. The rows above top stay unpainted, apart
    // from the outline's upper half.
    const double top = 40, shore = 150;
    // The water goes 40 pixels past the shore, to row 190, because the beach's wavy edge dips as
    // low as 170 and would otherwise leave gaps.
    ground::skyGradient(cr, 0, top, c.width, shore - top + 40, {Colour::hex(0x1f86bf), Colour::hex(0x1b77ae)});
    content::line(cr, {0, top}, {double(c.width), top}, 6, kOutline);
    for (int i = 0; i < 10; ++i) {
        double x = std::fmod(i * 191.0 + 40, c.width), yy = top + 24 + std::fmod(i * 53.0, 70.0);
        content::arc(cr, x, yy, 18, M_PI * 1.15, M_PI * 1.85, 5, Colour::hex(0xbfe9f7));
    }
    // The buoy bobbing off the beach.
    content::circle(cr, 880, top + 60, 44, outlined(Colour::hex(0xffffff), 6));
    cairo_save(cr);
    // Clears any leftover path, which would otherwise become part of the clip along with the
    // circle.
    cairo_new_path(cr);
    cairo_arc(cr, 880, top + 60, 41, 0, 2 * M_PI);
    // Keeps the 70-pixel wedges inside the white ring. Only the matching cairo_restore lifts the
    // clip; without it everything drawn later would be cut to this circle.
    cairo_clip(cr);
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        // Moving the origin to the buoy's centre before rotating makes the wedges turn about that
        // centre. Four quarter turns give four red wedges with white between them.
        cairo_translate(cr, 880, top + 60);
        cairo_rotate(cr, k * M_PI / 2 + 0.4);
        content::polygon(cr, {{0, 0}, {70, -28}, {70, 28}}, flatFill(Colour::hex(0xe8333f)));
        cairo_restore(cr);
    }
    cairo_restore(cr);
    content::circle(cr, 880, top + 60, 22, outlined(kSea, 5));
    // Wet sand with a line of foam, then the dry beach.
    std::vector<Point> edge;
    // Thirteen points 90 apart span 0 to 1080, the canvas width set in dockStage. The edge swings
    // 14 pixels either way, between rows 136 and 164.
    for (int i = 0; i <= 12; ++i) edge.push_back({i * 90.0, shore + 14 * std::sin(i * 1.3)});
    // Fills everything below the shore edge, raised by lift pixels or lowered when lift is
    // negative. The sides and bottom lie 20 pixels off the canvas, so only the wavy edge shows.
    auto beach = [&](double lift, const content::Style& style) {
        content::drawShape(cr, style, [&](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, -20, c.height + 20);
            cairo_line_to(k, -20, edge[0].y - lift);
            for (const Point& p : edge) cairo_line_to(k, p.x, p.y - lift);
            cairo_line_to(k, c.width + 20, edge.back().y - lift);
            cairo_line_to(k, c.width + 20, c.height + 20);
            cairo_close_path(k);
        });
    };
    // The order matters, as each layer covers the one before except for a strip at its top: 14
    // pixels of foam (8 to -6), then 28 of wet sand (-6 to -34), then the dry beach.
    beach(8, content::flat(Colour::hex(0xf4fbff), 5));
    beach(-6, content::flat(Colour::hex(0xd8b878), 0));
    beach(-34, content::flat(kSand, 5));
    for (int i = 0; i < 90; ++i) {
        // Grains start at row 200, just below the lowest point of the dry sand's edge (150 + 14 +
        // 34 = 198), so none land on the wet strip.
        const double x = std::fmod(i * 151.0 + 13, c.width), yy = shore + 50 + std::fmod(i * 67.0, c.height - shore - 60);
        content::circle(cr, x, yy, 2 + (i % 3), flatFill(Colour::hex(i % 2 ? 0xc8a466 : 0xfff0c8)));
    }
    // Sandcastle, bucket and spade, a starfish and shells.
    const Colour castle = Colour::hex(0xe8c47e);
    content::roundedRect(cr, 90, 250, 200, 90, 6, outlined(castle, 6));
    // The towers are 60 wide, so starting at 90 and 230 they end flush with the wall, which spans
    // 90 to 290. The battlements overlap the tower tops by 2 pixels to avoid a gap.
    for (double tx : {90.0, 230.0}) {
        content::roundedRect(cr, tx, 200, 60, 60, 4, outlined(castle, 6));
        for (int k = 0; k < 3; ++k) content::roundedRect(cr, tx + 2 + k * 20, 186, 16, 16, 2, outlined(castle, 4));
    }
    content::roundedRect(cr, 160, 170, 60, 90, 4, outlined(castle, 6));
    content::polygon(cr, {{150, 172}, {190, 120}, {230, 172}}, outlined(Colour::hex(0xe8333f), 5));
    content::roundedRect(cr, 172, 290, 36, 50, 16, content::flat(Colour::hex(0x7a5a2a), 5));
    content::polygon(cr, {{420, 220}, {500, 220}, {490, 310}, {430, 310}}, outlined(Colour::hex(0x2e8ae8), 6));
    // With y pointing down, π to 2π is the upper half of the circle. The radius of 40 is half the
    // bucket's mouth, so the handle meets both rims.
    content::arc(cr, 460, 222, 40, M_PI, 2 * M_PI, 5, kOutline);
    content::capsule(cr, {540, 320}, {600, 190}, 7, outlined(Colour::hex(0xffd23d), 4));
    content::polygon(cr, {{580, 170}, {630, 190}, {612, 236}, {566, 220}}, outlined(Colour::hex(0xffd23d), 5));
    paint::star(cr, 700, 300, 42, Colour::hex(0xf28a3a), 5);
    for (Point sh : {Point{330, 360}, Point{620, 400}, Point{800, 260}, Point{960, 380}}) {
        content::ellipse(cr, sh.x, sh.y, 20, 14, outlined(Colour::hex(0xffe0e8), 4));
        for (int k = -1; k <= 1; ++k) content::line(cr, {sh.x, sh.y + 10}, {sh.x + k * 12, sh.y - 8}, 3, Colour::hex(0xd89aa8));
    }
    // Big leaves in the corners frame the screen.
    for (int side = 0; side < 2; ++side) {
        // dir flips only the horizontal parts, which makes the right corner a mirror image of the
        // left. Both bases sit 20 pixels outside the side edge.
        double bx = side ? c.width + 20.0 : -20.0, dir = side ? -1.0 : 1.0;
        for (int i = 0; i < 4; ++i) {
            // Angles run from -0.9 to 0.15: three leaves rise, and the last dips until its tip is
            // below the canvas.
            double a = -0.9 + i * 0.35;
            Point base{bx, c.height - 20.0};
            Point tip{bx + dir * std::cos(a) * 330, c.height - 20 + std::sin(a) * 330};
            Point m1{(base.x + tip.x) / 2 - dir * 40, (base.y + tip.y) / 2 - 50};
            Point m2{(base.x + tip.x) / 2 + dir * 40, (base.y + tip.y) / 2 + 50};
            content::smoothShape(cr, {base, m1, tip, m2}, outlined(i % 2 ? kLeaf : Colour::hex(0x2f9a45), 6));
            content::line(cr, base, tip, 4, Colour::hex(0x1f6a2f));
        }
    }
    ground::bottomShade(cr, c.width, c.height, 300, 0.35);
}

// The monkey hanging by one arm from a palm frond, swinging.
void monkeyHanging(const PaintContext& c) {
    // One whole sine period over phase 0 to 1, so the swing returns to 0 with the same direction
    // of motion and the frames loop without a jump. It peaks at 0.28 at phase 0.25.
    double swing = 0.28 * std::sin(2 * M_PI * c.phase());
    critters::monkey(c.cr, {c.width / 2.0, 30}, swing, c.phase(), true);
}

// The monkey sitting on the right palm, eating a banana.
void monkeySitting(const PaintContext& c) {
    critters::monkey(c.cr, {c.width / 2.0, 30}, 0, c.phase(), false);
}

}  // namespace

// Fills in a description and paints nothing itself: the drawing functions are stored and run
// later, each with its own canvas. Each entry's size and centre must agree with the coordinates
// inside its function. For "avantPlan", -0.86 plus half of 560 / 1080 gives the canvas top of
// -0.6.
StageArt dockStage() {
    StageArt s;
    s.index = 0;
    s.theme = "dock";
    s.background = background;
    s.scenery = {
        {"terre", ElementKind::backdrop, 1080, 420, 0, -0.43, "Default", 10, 1, FrameNaming::plain,
         "the pier the walkers stand on (three-layer backdrop)", pier},
        {"avantPlan", ElementKind::backdrop, 1080, 560, 0, -0.86, "AvantPlan1", 0, 1, FrameNaming::plain,
         "sea, a buoy, then the beach: sandcastle, bucket, starfish, shells and leaves in front (three-layer backdrop)", foreground},
        {"SingeG", ElementKind::frames, 260, 320, -0.41, 0.66, "Default", 5, 5, FrameNaming::plain,
         "monkey swinging from the left palm", monkeyHanging},
        {"SingeD", ElementKind::frames, 260, 320, 0.37, 0.46, "Default", 5, 5, FrameNaming::plain,
         "monkey eating a banana on the right palm", monkeySitting},
        {"CameleonG", ElementKind::frames, 240, 180, -0.42, -0.16, "Default", 12, 5, FrameNaming::plain,
         "chameleon on the left bollard", [](const PaintContext& c) {
             // The canvas bottom is at about -0.243, close to the bollard's top at -0.245, so this
             // entry has to follow if the bollard in pier moves.
             critters::chameleon(c.cr, {c.width / 2.0, c.height - 40.0}, c.phase(), Colour::hex(0x6ad34a), false);
         }},
        {"CameleonD", ElementKind::frames, 240, 180, 0.45, -0.06, "Default", 6, 5, FrameNaming::plain,
         "chameleon on the right palm trunk", [](const PaintContext& c) {
             critters::chameleon(c.cr, {c.width / 2.0, c.height - 40.0}, c.phase(), Colour::hex(0xf28a3a), true);
         }},
        {"Toucan", ElementKind::frames, 240, 340, 0.16, 0.12, "Default", 4, 14, FrameNaming::plain,
         "toucan on a mooring post in the water", [](const PaintContext& c) {
             // The canvas ends at about world y -0.04, below the horizon at 0.06, which puts its
             // lower edge in the sea.
             critters::toucan(c.cr, {c.width / 2.0 - 10, 190}, c.phase(), c.height);
         }},
    };
    // The colours are matched by position alone, so two swapped ones would still compile and
    // simply tint the wrong parts.
    s.hoop = {Colour::hex(0xe8552a), Colour::hex(0xb83a1a), Colour::hex(0xb07a45), Colour::hex(0xd9a56a),
              Colour::hex(0x2e4a9a), Colour::hex(0x5a5a6a), Colour::hex(0xe8d49a), HoopStyle::Net::rope, "anchor"};
    return s;
}

}  // namespace world
