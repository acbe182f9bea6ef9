// Stage 1, egypt: a torch-lit tomb hall with a porthole on the desert, a ceiling fan, sand
// mist and a cursed jar whose tentacles wave.
#include <cmath>

#include "world/critters.h"
#include "world/stage_art.h"
#include "world/stage_ground.h"

namespace world {

using namespace paint;
using content::kOutline;

namespace {

// The hoop entry in egyptStage repeats the values of kStone and kGold as plain hex, so a new shade
// here has to be entered there too if the hoop is to match the wall.
const Colour kStone = Colour::hex(0xe2b56a);
const Colour kJoint = Colour::hex(0xb0803e);
const Colour kGold = Colour::hex(0xf2c23a);
const Colour kLapis = Colour::hex(0x2f5fb0);
const Colour kSand = Colour::hex(0xf0cf86);

// Draws one of five signs centred on c, with s as a half-size: no sign rises more than s above c
// or hangs more than s below it, apart from stroke width. The remainder lets callers pass a
// running counter, so kind 7 gives the ankh. The eye has its own fixed colours and ignores col.
void glyph(cairo_t* cr, int kind, Point c, double s, const Colour& col) {
    switch (kind % 5) {
        case 0:  // eye
            content::ellipse(cr, c.x, c.y, s, s * 0.45, content::flat(Colour::hex(0xfff6e0), 4));
            content::circle(cr, c.x, c.y, s * 0.3, content::flat(kOutline, 0));
            content::line(cr, {c.x - s * 0.3, c.y + s * 0.4}, {c.x - s * 0.5, c.y + s}, 4, kOutline);
            break;
        case 1:  // bird
            content::ellipse(cr, c.x, c.y, s * 0.6, s * 0.4, content::flat(col, 3));
            content::circle(cr, c.x + s * 0.5, c.y - s * 0.45, s * 0.25, content::flat(col, 3));
            content::line(cr, {c.x - s * 0.2, c.y + s * 0.4}, {c.x - s * 0.2, c.y + s}, 3, kOutline);
            break;
        case 2:  // ankh
            // The loop's centre is 0.5 s up and its radius 0.3 s, so it ends 0.2 s above c,
            // exactly where the stem begins.
            content::arc(cr, c.x, c.y - s * 0.5, s * 0.3, 0, 2 * M_PI, 4, col);
            content::line(cr, {c.x, c.y - s * 0.2}, {c.x, c.y + s}, 5, col);
            content::line(cr, {c.x - s * 0.45, c.y}, {c.x + s * 0.45, c.y}, 5, col);
            break;
        case 3:  // wavy water
            // Each wave lies half of s below the one before; at s = 26 that is 13 pixels.
            for (int i = 0; i < 3; ++i)
                content::polyline(cr, {{c.x - s, c.y - s * 0.5 + i * s * 0.5}, {c.x - s * 0.5, c.y - s * 0.7 + i * s * 0.5},
                                       {c.x, c.y - s * 0.5 + i * s * 0.5}, {c.x + s * 0.5, c.y - s * 0.7 + i * s * 0.5},
                                       {c.x + s, c.y - s * 0.5 + i * s * 0.5}},
                                  4, col);
            break;
        default:  // scarab
            content::ellipse(cr, c.x, c.y, s * 0.45, s * 0.6, content::flat(col, 3));
            content::circle(cr, c.x, c.y - s * 0.65, s * 0.25, content::flat(col, 3));
            content::line(cr, {c.x - s * 0.8, c.y - s * 0.2}, {c.x + s * 0.8, c.y - s * 0.2}, 3, kOutline);
            break;
    }
}

// x is the centre line, top and bottom are the ends of the shaft in pixels. The capital rises 90
// above top and the base hangs 10 below bottom, so a column needs more room than the two values
// suggest. Shaft first, because capital and base cover its ends.
void column(cairo_t* cr, double x, double top, double bottom) {
    content::roundedRect(cr, x - 55, top, 110, bottom - top, 8, outlined(Colour::hex(0xeac37e), 6));
    // Stopping 20 short of bottom is enough, since the base painted later hides everything from
    // bottom - 30 down.
    for (double yy = top + 60; yy < bottom - 20; yy += 90) content::line(cr, {x - 50, yy}, {x + 50, yy}, 4, kJoint);
    content::line(cr, {x - 20, top + 10}, {x - 20, bottom - 10}, 4, kJoint.withAlpha(0.5));
    // Lotus capital.
    content::polygon(cr, {{x - 55, top}, {x - 90, top - 70}, {x - 30, top - 40}, {x, top - 90}, {x + 30, top - 40},
                          {x + 90, top - 70}, {x + 55, top}},
                     outlined(Colour::hex(0x3fae8a), 6));
    content::roundedRect(cr, x - 70, bottom - 30, 140, 40, 6, outlined(Colour::hex(0xd2a25a), 6));
    content::line(cr, {x - 52, top + 40}, {x + 52, top + 40}, 10, kLapis);
    content::line(cr, {x - 52, top + 58}, {x + 52, top + 58}, 6, kGold);
}

// (x, y) is the middle of the holder's rim: the holder goes 70 pixels down from it and the flame
// 90 up. The glow comes first so that it lies behind both.
void torch(cairo_t* cr, double x, double y) {
    glow(cr, x, y - 40, 150, Colour::hex(0xffc23a), 0.55);
    content::polygon(cr, {{x - 16, y}, {x + 16, y}, {x + 8, y + 70}, {x - 8, y + 70}}, outlined(Colour::hex(0x7a4a22), 5));
    content::smoothShape(cr, {{x - 22, y}, {x - 8, y - 56}, {x, y - 90}, {x + 14, y - 50}, {x + 22, y}},
                         outlined(Colour::hex(0xff8a1f), 5));
    content::smoothShape(cr, {{x - 10, y}, {x - 2, y - 40}, {x + 10, y}}, content::flat(Colour::hex(0xffe14d), 0));
}

// Paints strictly from back to front: wall, frieze, sun disk, panels, columns, torches, porthole
// frame, then the floor over whatever hangs below the wall.
void background(const PaintContext& c) {
    cairo_t* cr = c.cr;
    // The same world height as the default farY of ground::Floor, which is used unchanged below.
    // Moving one without the other would part the flags from the foot of the wall.
    const double floorTop = Y(-0.25);
    content::setColour(cr, kStone);
    cairo_paint(cr);
    // Sandstone courses with staggered joints.
    for (int row = 0; row * 70.0 < floorTop; ++row) {
        // Courses are 70 pixels high, counted from the top of the canvas.
        double y0 = row * 70.0;
        content::line(cr, {0, y0}, {double(c.width), y0}, 4, kJoint);
        // Odd rows start 90 pixels in, half of a 180 pixel block, which staggers the upright
        // joints.
        for (double x = (row % 2) * 90.0; x < c.width; x += 180)
            content::line(cr, {x, y0}, {x, y0 + 70}, 4, kJoint);
        // Rows 1, 4, 7 and so on get one darker block.
        if (row % 3 == 1) {
            content::setColour(cr, Colour::hex(0xd8a85a));
            // The remainder keeps the left edge below 900 and so the right edge below 1080: row 4
            // gives 532, row 7 gives 931 - 900 = 31. Starting 2 down and 66 high, the block just
            // leaves the 4 pixel course lines above and below it visible.
            cairo_rectangle(cr, std::fmod(row * 133.0, 900.0), y0 + 2, 180, 66);
            cairo_fill(cr);
        }
    }
    // Ceiling beam and a frieze of hieroglyphs.
    bands(cr, 0, 0, c.width, Y(0.96), {Colour::hex(0x5a3a22)});
    // Ten pixels wider than the canvas on both sides, so the outline's upright ends fall outside
    // the picture. The strip runs from world height 0.93 down to 0.81, with the glyphs on its
    // middle at 0.87.
    content::roundedRect(cr, -10, Y(0.93), c.width + 20, 0.12 * kPpu, 0, outlined(Colour::hex(0xf2e2b0), 6));
    // Twelve signs 92 pixels apart run from 40 to 1052; the kinds repeat after five.
    for (int i = 0; i < 12; ++i) glyph(cr, i, {40.0 + i * 92, Y(0.87)}, 26, i % 2 ? kLapis : Colour::hex(0xc8402a));
    content::line(cr, {0, Y(0.935)}, {double(c.width), Y(0.935)}, 10, kLapis);
    content::line(cr, {0, Y(0.805)}, {double(c.width), Y(0.805)}, 10, kLapis);
    // Winged sun disk crowning the porthole, small enough to stay clear of the score.
    Point sunC{X(0.15), Y(0.47)};
    // side mirrors the wing. The three feathers get shorter downwards (tips at 120, 102 and 84
    // pixels) and drop 15 at the tip against 9 at the root, so they fan out.
    for (int side = -1; side <= 1; side += 2)
        for (int f = 0; f < 3; ++f)
            content::polygon(cr, {{sunC.x + side * 30, sunC.y - 12 + f * 9}, {sunC.x + side * (120 - f * 18), sunC.y - 26 + f * 15},
                                  {sunC.x + side * (114 - f * 18), sunC.y - 10 + f * 15}, {sunC.x + side * 30, sunC.y + f * 9}},
                             outlined(f % 2 ? kLapis : Colour::hex(0x3fae8a), 4));
    // Painted after the wings so that its rim, 30 pixels out, closes over the feather roots.
    content::circle(cr, sunC.x, sunC.y, 30, outlined(Colour::hex(0xe8452a), 5));
    // Painted panels of glyphs.
    for (int k = 0; k < 2; ++k) {
        double px = k == 0 ? X(-0.18) : X(0.2);
        content::roundedRect(cr, px - 70, Y(0.02), 140, 0.22 * kPpu, 6, outlined(Colour::hex(0xf2e2b0), 5));
        // The offset of k * 2 gives the panels different signs: kinds 0, 1, 2 on the left and 2,
        // 3, 4 on the right.
        for (int i = 0; i < 3; ++i) glyph(cr, i + k * 2, {px, Y(-0.03 - i * 0.065)}, 22, kLapis);
    }
    // The columns come before the floor, which then covers the 10 pixels of base that reach below
    // floorTop.
    column(cr, X(-0.44), Y(0.72), floorTop);
    column(cr, X(0.44), Y(0.72), floorTop);
    torch(cr, X(-0.3), Y(0.08));
    torch(cr, X(0.36), Y(0.08));
    // The porthole's deep stone frame; the view itself is the animated "Hublot".
    content::circle(cr, X(0.15), Y(0.25), 190, outlined(Colour::hex(0xc8944a), 6));
    // Leaves a stone ring 22 pixels wide. "Hublot" is 360 pixels across on this same centre, so
    // its half-width of 180 ends inside the ring; move the frame and that element together.
    content::circle(cr, X(0.15), Y(0.25), 168, outlined(Colour::hex(0x3a2412), 5));
    // The hall's floor: sandstone flags in perspective, sand blown over them, a painted border
    // along the wall, the walkers' shadow and the dark towards the viewer.
    const ground::Floor f;
    // The sky helper serves as a plain vertical gradient here and gives the floor an opaque ground
    // under the flags.
    ground::skyGradient(cr, 0, floorTop, c.width, c.height - floorTop, {Colour::hex(0xe8c07a), Colour::hex(0xd0a45e)});
    // Depths of the cross joints. The gaps widen from 0.09 to 0.21 on top of the perspective, and
    // the last value passes 1 so that the front row runs beyond the near edge.
    const double rows[] = {0.0, 0.09, 0.2, 0.33, 0.48, 0.65, 0.84, 1.05};
    for (int r = 0; r + 1 < 8; ++r)
        for (int k = -8; k < 8; ++k) {
            // Flags are 0.13 wide, and odd rows shift by half of that.
            const double u0 = k * 0.13 + (r % 2) * 0.065, u1 = u0 + 0.13, v0 = rows[r], v1 = rows[r + 1];
            // k + r can be negative, and so can its remainder, but the test against zero still
            // picks every third flag for the darker tone.
            const bool light = (k + r) % 3 != 0;
            ground::shape(cr, f, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}},
                          content::flat(light ? Colour::hex(0xe6c082) : Colour::hex(0xdcb06e), 0));
            // A stroke has one width, so the scale of its nearer end is used. Each flag draws just
            // its left joint; its neighbour supplies the right one.
            ground::line(cr, f, u0, v0, u0, v1, 2.5 * f.scale(v1), Colour::hex(0xb88a4a));
        }
    // A separate pass after the flags, which would otherwise paint over half of each line.
    for (int r = 0; r < 8; ++r) ground::line(cr, f, -1.2, rows[r], 1.2, rows[r], 3 * f.scale(rows[r]), Colour::hex(0xb88a4a));
    // The fixed seed puts the 40 sand patches in the same places on every run.
    ground::scatter(f, 40, -0.7, 0.7, 0.1, 1.0, 5.0, [&](Point at, double size, int i) {
        content::ellipse(cr, at.x, at.y, (18 + i % 5 * 8) * size, 4 * size, content::flat(Colour::hex(0xf4d896, 0.85), 0));
    });
    ground::line(cr, f, -1.2, 0.02, 1.2, 0.02, 10, kLapis);
    ground::line(cr, f, -1.2, 0.045, 1.2, 0.045, 5, Colour::hex(0xc8402a));
    content::line(cr, {0, floorTop}, {double(c.width), floorTop}, 6, kOutline);
    ground::laneShadow(cr, c.width, Y(kGroundY) + 6, 34, 0.28);
    ground::bottomShade(cr, c.width, c.height, Y(-0.6), 0.4);
}

// In front: a sarcophagus, jars and spilt gold standing on the flags with their shadows, sand
// heaped round them, and a carved ledge along the bottom of tall screens. Canvas top: y -0.6.
void foreground(const PaintContext& c) {
    // Positions here are pixels of this element's own 1080 by 560 canvas, not world units. Shadows
    // come first, then sand, then the props, so that the props stand in the sand.
    cairo_t* cr = c.cr;
    auto shadow = [&](double x, double y, double w) {
        content::ellipse(cr, x, y, w, w * 0.18, content::flat(Colour::hex(0x5a3a1a, 0.3), 0));
    };
    shadow(790, 262, 220);
    // Repeats the spacing and the 20 pixel stagger of the jars below; a jar ends at y + 110, 2
    // pixels above its shadow's centre.
    for (int i = 0; i < 3; ++i) shadow(110 + i * 120.0, 282 - (i % 2) * 20.0, 62);
    // Sand heaped round the props.
    content::ellipse(cr, 200, 285, 220, 34, content::flat(kSand, 0));
    content::ellipse(cr, 820, 262, 240, 26, content::flat(kSand, 0));
    content::roundedRect(cr, 600, 130, 380, 130, 60, outlined(kGold, 6));
    content::roundedRect(cr, 640, 150, 300, 90, 44, content::flat(kLapis, 5));
    for (int i = 0; i < 5; ++i) content::line(cr, {680.0 + i * 50, 152}, {680.0 + i * 50, 238}, 8, kGold);
    content::circle(cr, 600, 195, 62, outlined(kGold, 6));
    content::circle(cr, 588, 190, 10, content::flat(kOutline, 0));
    content::arc(cr, 596, 206, 18, 0.3, M_PI - 0.3, 4, kOutline);
    for (int i = 0; i < 3; ++i) {
        double x = 110 + i * 120.0, y = 170 - (i % 2) * 20.0;
        content::drawShape(cr, outlined(Colour::hex(0xc8783a), 6), [&](cairo_t* k) {
            // Half the jar is one curve from the rim to the middle of the bottom, the other half
            // its mirror image. Closing the path makes the flat mouth, which the rim ellipse then
            // hides, being 2 pixels wider on each side.
            cairo_new_sub_path(k);
            cairo_move_to(k, x - 30, y);
            cairo_curve_to(k, x - 70, y + 40, x - 50, y + 110, x, y + 110);
            cairo_curve_to(k, x + 50, y + 110, x + 70, y + 40, x + 30, y);
            cairo_close_path(k);
        });
        content::ellipse(cr, x, y, 32, 9, outlined(Colour::hex(0x8a4a22), 4));
        content::line(cr, {x - 50, y + 50}, {x + 50, y + 50}, 6, kLapis);
    }
    // Seven coins to a row, and i / 7 is a whole-number division that lifts the second row by 16.
    // Coin 8 lands at x = 444, y = 250 - 16 - 10 = 224.
    for (int i = 0; i < 14; ++i)
        content::ellipse(cr, 420 + (i % 7) * 24.0, 250 - (i / 7) * 16.0 - (i % 3) * 5, 16, 9, outlined(kGold, 3.5));
    // The carved ledge: big blocks with a glyph each.
    const double ledge = 330;
    // Blocks 196 wide at a pitch of 200 leave 4 pixel gaps. They run from -40 to 1156, past both
    // sides of a 1080 canvas, and 20 below it, so no outer edge shows.
    for (int i = 0; i < 6; ++i) {
        const double x = -40 + i * 200.0;
        content::roundedRect(cr, x, ledge, 196, c.height - ledge + 20, 6, outlined(i % 2 ? kStone : Colour::hex(0xd8a85a), 6));
        glyph(cr, i + 1, {x + 98, ledge + 70}, 30, i % 2 ? kLapis : Colour::hex(0xc8402a));
    }
    content::line(cr, {0, ledge + 8}, {double(c.width), ledge + 8}, 8, kLapis);
    ground::bottomShade(cr, c.width, c.height, 200, 0.4);
}

// Overlapping see-through ellipses look denser where they meet. seed shifts the pattern so that
// the two mists differ, and wrapped repeats the drawing at offsets dx for a picture that is shown
// side by side with its copy.
void sandMist(const PaintContext& c, double alpha, double seed) {
    cairo_t* cr = c.cr;
    wrapped(c.width, [&](double dx) {
        for (int i = 0; i < 7; ++i) {
            // dx is added after the remainder; inside it, a shift by whole widths would be folded
            // away again. With seed 1 and width 1200, the last puff is at 1243 - 1200 = 43.
            double x = std::fmod(i * 197.0 + seed * 61, c.width) + dx;
            // Centres sway by up to 18% of the height and puffs are 22% tall each way, so 10%
            // stays free above and below and no puff is cut off.
            double y = c.height / 2.0 + std::sin(i * 1.7 + seed) * c.height * 0.18;
            content::ellipse(cr, x, y, 150 + (i % 3) * 40, c.height * 0.22, content::flat(Colour::hex(0xf7e2b0, alpha), 0));
        }
    });
}

}  // namespace

StageArt egyptStage() {
    StageArt s;
    s.index = 1;
    s.theme = "egypt";
    s.background = background;
    // Entries are positional, so their values must keep the order of the element type's fields.
    // The porthole's place repeats the frame's centre in background, and the foreground canvas
    // relies on its centre at -0.86.
    s.scenery = {
        {"avantPlan", ElementKind::backdrop, 1080, 560, 0, -0.86, "AvantPlan1", 0, 1, FrameNaming::plain,
         "jars, gold and a golden sarcophagus on the flags, a carved ledge in front (three-layer backdrop)", foreground},
        {"Hublot", ElementKind::moodFrames, 360, 360, 0.15, 0.25, "Default", 5, 16, FrameNaming::plain,
         "porthole on the desert: a camel walks past the pyramids (S, D, R loops on the three layers)",
         [](const PaintContext& c) { critters::camelWindow(c.cr, c.width, c.height, c.phase()); }},
        {"Ventilateur", ElementKind::moodFrames, 420, 200, 0.12, 0.8, "Default", 6, 3, FrameNaming::plain,
         "ceiling fan (S, D, R loops on the three layers)",
         [](const PaintContext& c) { critters::fan(c.cr, c.width, c.height, c.phase()); }},
        {"Tentacules", ElementKind::frames, 320, 440, -0.36, -0.06, "Default", 7, 9, FrameNaming::plain,
         "tentacles waving out of a cursed jar", [](const PaintContext& c) {
             critters::tentacles(c.cr, c.width, c.height, c.phase());
         }},
        {"Brume/0", ElementKind::single, 1200, 180, 0, -0.31, "Default", 20, 1, FrameNaming::plain,
         "drift left 0.001, second copy at x = W (small sand mist)",
         [](const PaintContext& c) { sandMist(c, 0.2, 1.0); }},
        {"Brume/1", ElementKind::single, 1200, 240, 0, -0.5, "Default", 21, 1, FrameNaming::plain,
         "drift left 0.002, second copy at x = W (big sand mist)", [](const PaintContext& c) { sandMist(c, 0.22, 2.0); }},
    };
    s.hoop = {kGold, Colour::hex(0xb8862a), Colour::hex(0xe2b56a), Colour::hex(0xf2e2b0), kLapis,
              Colour::hex(0xb8862a), Colour::hex(0xf2c23a), HoopStyle::Net::chain, "ankh"};
    return s;
}

}  // namespace world
