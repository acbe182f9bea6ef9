// Stage 4, lab: a mad-science laboratory — bubbling tanks, a Tesla coil, consoles, steam at the
// ceiling, dry-ice fog on the floor, a flickering lamp and two pandas in the experiment.
#include <cmath>

#include "world/critters.h"
#include "world/stage_art.h"
#include "world/stage_ground.h"

namespace world {

using namespace paint;
using content::kOutline;

namespace {

// Colours shared by the painters below: kMetal comes back on pipes, tank caps, the coil and the
// hoop, kGoo on the puddle, the tank, a flask and a console screen, so changing one shifts them
// together.
const Colour kTile = Colour::hex(0x9ad8d0);
const Colour kTileLine = Colour::hex(0x6ab0a8);
const Colour kMetal = Colour::hex(0x8a96a8);
const Colour kGoo = Colour::hex(0x7dff5a);

// Paints back to front, so each step may cover the ones before it. X and Y turn world units into
// pixels; pixel rows grow downwards while world heights grow upwards, which is why Y(-0.25) is a
// larger number than Y(0.9).
void background(const PaintContext& c) {
    cairo_t* cr = c.cr;
    content::setColour(cr, kTile);
    cairo_paint(cr);
    // The 60 px tile grid stops at world height -0.25, where the floor begins.
    for (double y = 0; y < Y(-0.25); y += 60) content::line(cr, {0, y}, {double(c.width), y}, 3, kTileLine);
    for (double x = 0; x < c.width; x += 60) content::line(cr, {x, 0}, {x, Y(-0.25)}, 3, kTileLine);
    // Pipes along the ceiling and down the walls.
    content::roundedRect(cr, -10, Y(0.98), c.width + 20, 36, 18, outlined(kMetal, 6));
    // Like the pipe above, this one starts 10 px left of the picture and ends 10 px right of it,
    // so its end outlines fall outside and it seems to run on.
    content::roundedRect(cr, -10, Y(0.9), c.width + 20, 24, 12, outlined(Colour::hex(0xd8a43a), 5));
    // The height is a difference of two rows: from the top of the lower ceiling pipe down to the
    // floor line.
    for (double x : {120.0, 520.0, 900.0}) content::roundedRect(cr, x - 12, Y(0.9), 24, Y(-0.25) - Y(0.9), 10, outlined(kMetal, 5));
    // Warning stripes above the floor.
    double floorTop = Y(-0.25);
    // The clip keeps cairo_paint inside the 40 px band; without it the yellow would flood the
    // whole wall. The matching restore must come before the floor is drawn, or the floor would be
    // clipped away.
    cairo_save(cr);
    cairo_rectangle(cr, 0, floorTop - 40, c.width, 40);
    cairo_clip(cr);
    content::setColour(cr, Colour::hex(0xffd23d));
    cairo_paint(cr);
    // Starting at -40 lets a slanted stripe enter from the left edge: its foot spans -40 to -15
    // and its top -10 to 15. Each stripe is 25 px wide in a period of 60, leaving 35 px of yellow.
    for (double x = -40; x < c.width; x += 60) {
        content::polygon(cr, {{x, floorTop}, {x + 30, floorTop - 40}, {x + 55, floorTop - 40}, {x + 25, floorTop}},
                         content::flat(Colour::hex(0x2a2a33), 0));
    }
    cairo_restore(cr);
    // Checker floor in perspective, with a drain, a puddle of goo, cables and two toxic drums.
    const ground::Floor f;
    // Tiles are laid in floor coordinates and ground::shape places them on the screen. The 20
    // columns of 0.09 span -0.9 to 0.9, wider than the -0.6 to 0.6 used for the marks and cables.
    for (int r = 0; r < 14; ++r)
        for (int k = -10; k < 10; ++k) {
            const double v0 = r / 14.0 * 1.1, v1 = (r + 1) / 14.0 * 1.1, u0 = k * 0.09, u1 = u0 + 0.09;
            // The parity test also works left of the centre: for r = 0 and k = -3 the remainder is
            // -1, which is not zero and so picks the light colour, as 1 would.
            ground::shape(cr, f, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}},
                          content::flat((r + k) % 2 ? Colour::hex(0xe8eef0) : Colour::hex(0xb8c4cc), 0));
        }
    // The mark number picks one of four half-widths, 8, 13, 18 or 23, and the size handed in by
    // scatter scales it.
    ground::scatter(f, 90, -0.6, 0.6, 0.1, 1.05, 9.0, [&](Point at, double size, int i) {
        content::ellipse(cr, at.x, at.y, (8 + i % 4 * 5) * size, 2 * size, content::flat(Colour::hex(0x4a5a68, 0.5), 0));
    });
    const Point drain = f.at(-0.12, 0.55);
    // The floor's scale at the drain's own depth multiplies its sizes, so moving the drain means
    // changing 0.55 in both calls.
    const double ds = f.scale(0.55);
    content::ellipse(cr, drain.x, drain.y, 70 * ds, 22 * ds, outlined(Colour::hex(0x6a7684), 5));
    // The outer bars sit 44 units from the centre and reach 14 up and down. The 70 by 22 ellipse
    // is about 17 high there, so the bars stay inside the rim.
    for (int i = -2; i <= 2; ++i)
        content::line(cr, {drain.x + i * 22 * ds, drain.y - 14 * ds}, {drain.x + i * 22 * ds, drain.y + 14 * ds}, 5, Colour::hex(0x3a4250));
    // Only the centre of the puddle comes from the floor; its outline is in plain pixels, so
    // moving it to another depth does not resize it.
    const Point goo = f.at(0.02, 0.8);
    content::smoothShape(cr, {{goo.x - 120, goo.y}, {goo.x - 60, goo.y - 26}, {goo.x + 40, goo.y - 22}, {goo.x + 110, goo.y - 4},
                              {goo.x + 70, goo.y + 22}, {goo.x - 40, goo.y + 26}},
                         outlined(kGoo.withAlpha(0.85), 5));
    content::ellipse(cr, goo.x - 30, goo.y - 8, 30, 6, content::flat(Colour::hex(0xeaffd8, 0.8), 0));
    // Two cables cross the floor, each sampled at 17 points. The base depths are 0.3 and 0.8 with
    // a sway of 0.08, and the k * 2 phase keeps the two waves from running in step.
    for (int k = 0; k < 2; ++k) {
        std::vector<Point> cable;
        for (int i = 0; i <= 16; ++i) {
            const double t = i / 16.0;
            cable.push_back(f.at(-0.6 + t * 1.2, 0.3 + 0.5 * k + 0.08 * std::sin(t * 7 + k * 2)));
        }
        // A wide dark stroke under a narrower coloured one gives the outline: 16 under 9, or 20
        // under 13, leaves 3.5 px on either side.
        content::polyline(cr, cable, 16 + 4 * k, kOutline);
        content::polyline(cr, cable, 9 + 4 * k, k ? Colour::hex(0xe8333f) : Colour::hex(0x2a2a33));
    }
    // Drawn after the floor so that it covers the joint between the tiles and the stripe band.
    content::line(cr, {0, floorTop}, {double(c.width), floorTop}, 6, kOutline);
    ground::laneShadow(cr, c.width, Y(kGroundY) + 6, 34, 0.3);
    for (int i = 0; i < 2; ++i) {
        // by is the foot of the drum; the body rises 230 px from it. The right drum stands 0.05
        // units lower on the screen than the left one.
        const double bx = i ? X(0.38) : X(-0.4), by = Y(-0.98 - i * 0.05);
        content::ellipse(cr, bx, by + 8, 110, 22, content::flat(Colour::hex(0x2a3040, 0.35), 0));
        content::roundedRect(cr, bx - 90, by - 230, 180, 230, 16, outlined(Colour::hex(0xffd23d), 6));
        for (double ry : {by - 180.0, by - 60.0}) content::line(cr, {bx - 90, ry}, {bx + 90, ry}, 8, Colour::hex(0xc89a1a));
        content::circle(cr, bx, by - 120, 38, content::flat(Colour::hex(0x2a2a33), 4));
        for (int k = 0; k < 3; ++k) {
            // Three dots 120 degrees apart, the first straight up because -M_PI / 2 points upwards
            // here. They reach 18 + 12 = 30 px from the centre, inside the dark disc of 38.
            const double a = -M_PI / 2 + k * 2 * M_PI / 3;
            content::circle(cr, bx + std::cos(a) * 18, by - 120 + std::sin(a) * 18, 12, content::flat(Colour::hex(0xffd23d), 0));
        }
        content::ellipse(cr, bx, by - 230, 90, 18, outlined(Colour::hex(0xe8c030), 5));
    }
    // Floor vents along the near edge.
    for (int i = 0; i < 4; ++i) {
        // Vents 200 px wide at a step of 280 leave gaps of 80; they start at 40, 320, 600 and 880.
        const double vx = 40 + i * 280.0, vy = Y(-1.04);
        content::roundedRect(cr, vx, vy, 200, 60, 8, outlined(Colour::hex(0x8a96a8), 5));
        for (int k = 0; k < 6; ++k) content::line(cr, {vx + 20 + k * 32.0, vy + 12}, {vx + 20 + k * 32.0, vy + 48}, 6, Colour::hex(0x2a3040));
    }
    // Comes last so that the shade also falls on the drums and vents.
    ground::bottomShade(cr, c.width, c.height, Y(-0.62), 0.4);
}

// Draws a tank centred on x between two pixel rows, from glass to goo to bubbles to metal caps,
// with the shine on top. The caps reach past the given rows, to top - 20 and bottom + 24, so the
// caller has to leave room for them.
void tank(cairo_t* cr, double x, double top, double bottom, double w) {
    content::roundedRect(cr, x - w / 2, top, w, bottom - top, 30, outlined(Colour::hex(0xc8f0ff, 0.45), 6));
    content::roundedRect(cr, x - w / 2 + 10, top + (bottom - top) * 0.3, w - 20, (bottom - top) * 0.68, 22,
                         content::flat(kGoo.withAlpha(0.75), 0));
    // The remainder scatters the bubbles without random numbers: for w = 170 the modulus is 102
    // and the offsets are 0, 37, 74, 9, 46 and 83. w must be at least 2, or the modulus becomes
    // zero. Their centres lie between 0.4 and 0.8 of the height, within the goo that fills 0.3 to
    // 0.98.
    for (int i = 0; i < 6; ++i)
        content::circle(cr, x - w / 3 + (i * 37) % static_cast<int>(w * 0.6), top + (bottom - top) * (0.4 + 0.08 * i), 8 + i % 3 * 3,
                        content::flat(Colour::hex(0xeaffd8, 0.8), 3));
    content::roundedRect(cr, x - w / 2 - 10, top - 20, w + 20, 30, 8, outlined(kMetal, 5));
    content::roundedRect(cr, x - w / 2 - 10, bottom - 10, w + 20, 34, 8, outlined(kMetal, 5));
    content::line(cr, {x - w / 2 + 20, top + 20}, {x - w / 2 + 20, bottom - 30}, 6, Colour::hex(0xffffff, 0.6));
}

// Painter of the "horizon" element. Sideways positions are plain pixels of its 1080 px width,
// while most heights are world heights, so that the machines meet the background's floor.
void machines(const PaintContext& c) {
    cairo_t* cr = c.cr;
    // The picture is centred on world height 0.12, the y given to "horizon" in labStage, so
    // y(0.12) is its middle row. If that entry moves, this number has to move with it, or the
    // machines leave the floor line.
    auto y = [&](double wy) { return c.height / 2.0 - (wy - 0.12) * kPpu; };
    double floor = y(-0.25);
    // Shelves with flasks at the back.
    content::roundedRect(cr, 380, y(0.42), 300, 16, 4, outlined(Colour::hex(0x9a6a3a), 5));
    content::roundedRect(cr, 380, y(0.3), 300, 16, 4, outlined(Colour::hex(0x9a6a3a), 5));
    const Colour flasks[] = {Colour::hex(0xff4d9a), Colour::hex(0x4da6ff), kGoo, Colour::hex(0xffe14d)};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            // Row 0 stands on the shelf at 0.42 and row 1 on the one at 0.3. The flasks run from
            // 410 to 642, within the shelf's 380 to 680.
            double fx = 410 + i * 58.0, fy = y(0.42 - row * 0.12);
            content::polygon(cr, {{fx - 6, fy - 50}, {fx + 6, fy - 50}, {fx + 20, fy}, {fx - 20, fy}},
                             outlined(Colour::hex(0xe8f8ff), 4));
            // The liquid is a smaller shape inside the glass. Adding the row shifts the colours by
            // one, so flasks above each other differ: the first is pink on top and blue below.
            content::polygon(cr, {{fx - 12, fy - 22}, {fx + 12, fy - 22}, {fx + 18, fy - 3}, {fx - 18, fy - 3}},
                             content::flat(flasks[(i + row) % 4], 0));
        }
    tank(cr, 160, y(0.28), floor - 10, 170);
    // Tesla coil in the middle with its sparks.
    double tx = 560;
    content::polygon(cr, {{tx - 40, floor}, {tx - 18, y(0.14)}, {tx + 18, y(0.14)}, {tx + 40, floor}}, outlined(Colour::hex(0xd87a3a), 5));
    // The windings go over the cone at one fixed width, a turn every 18 px, and stop at least 10
    // px above the floor.
    for (double yy = y(0.12); yy < floor - 10; yy += 18) content::line(cr, {tx - 26, yy}, {tx + 26, yy}, 4, Colour::hex(0xa85a2a));
    content::ellipse(cr, tx, y(0.17), 60, 28, outlined(kMetal, 6));
    for (int i = 0; i < 4; ++i) {
        // The offsets of -0.825, -0.275, 0.275 and 0.825 radians fan the sparks evenly around
        // straight up. Each starts on the rim of the 60 by 28 ellipse just drawn.
        double a = -M_PI / 2 + (i - 1.5) * 0.55;
        Point p0{tx + std::cos(a) * 60, y(0.17) + std::sin(a) * 28};
        // The sideways nudges of +10 and -8 push the two middle points off the straight line,
        // which makes the zigzag.
        content::polyline(cr, {p0, {p0.x + std::cos(a) * 30 + 10, p0.y + std::sin(a) * 30}, {p0.x + std::cos(a) * 50 - 8, p0.y + std::sin(a) * 55},
                               {p0.x + std::cos(a) * 80, p0.y + std::sin(a) * 70}},
                          5, Colour::hex(0xb8f0ff));
    }
    // Console with screens and dials on the right.
    content::roundedRect(cr, 720, y(0.2), 330, floor - y(0.2), 14, outlined(Colour::hex(0x5a6a80), 6));
    content::roundedRect(cr, 745, y(0.16), 130, 90, 8, outlined(Colour::hex(0x1a3a2a), 5));
    content::polyline(cr, {{755, y(0.12)}, {780, y(0.1)}, {800, y(0.14)}, {820, y(0.09)}, {845, y(0.11)}, {865, y(0.1)}}, 4, kGoo);
    content::roundedRect(cr, 895, y(0.16), 130, 90, 8, outlined(Colour::hex(0x1a2a4a), 5));
    // The bars alternate between 60 and 100 px, so the longest ends at 1005, inside the screen
    // that ends at 1025.
    for (int i = 0; i < 4; ++i) content::roundedRect(cr, 905, y(0.145) + i * 18, 60 + (i % 2) * 40, 8, 3, content::flat(Colour::hex(0x4da6ff), 0));
    const Colour buttons[] = {Colour::hex(0xe8333f), Colour::hex(0xffe14d), Colour::hex(0x5bd35b)};
    for (int i = 0; i < 6; ++i) content::circle(cr, 760 + i * 48.0, y(-0.02), 14, outlined(buttons[i % 3], 4));
    for (int i = 0; i < 3; ++i) {
        content::circle(cr, 780 + i * 110.0, y(-0.12), 30, outlined(Colour::hex(0xf2f2f2), 5));
        // The needle tips lie 10, 16 and 22 px to the right of their centres, so the three dials
        // show different readings.
        content::line(cr, {780 + i * 110.0, y(-0.12)}, {790 + i * 110.0 + i * 6, y(-0.12) - 22}, 4, Colour::hex(0xe8333f));
    }
}

// Paints one band of mist from eight soft ellipses. The element notes below ask for a leftward
// drift with a second copy one width further on, so the left and right edges have to match;
// painting through wrapped with its shift dx serves that. Where ellipses overlap the mist gets
// denser.
void vapour(const PaintContext& c, const Colour& col, double alpha, double seed) {
    wrapped(c.width, [&](double dx) {
        for (int i = 0; i < 8; ++i) {
            // The seed moves the whole pattern: with seed 1 and a width of 1200 the first centre
            // is at 71, and the eighth, 1212, comes round to 12.
            double x = std::fmod(i * 163.0 + seed * 71, c.width) + dx;
            // Centres stray at most 0.22 of the height from the middle and the ellipses reach 0.26
            // further, so they stay between 0.02 and 0.98 and are not cut flat at the top or
            // bottom.
            double y = c.height * (0.5 + 0.22 * std::sin(i * 1.9 + seed));
            content::ellipse(c.cr, x, y, 120 + (i % 3) * 40, c.height * 0.26, content::flat(col.withAlpha(alpha), 0));
        }
    });
}

// One still picture; the flicker named in its element note is not painted here.
void lampLight(const PaintContext& c) {
    cairo_t* cr = c.cr;
    // The lamp itself and the cone of light it throws.
    cairo_new_path(cr);
    cairo_move_to(cr, c.width / 2.0 - 40, 80);
    cairo_line_to(cr, c.width / 2.0 + 40, 80);
    cairo_line_to(cr, c.width - 10.0, c.height - 10.0);
    cairo_line_to(cr, 10, c.height - 10.0);
    cairo_close_path(cr);
    content::setColour(cr, Colour::hex(0xfff6b0, 0.32));
    cairo_fill(cr);
    // The glow goes over the cone but under the shade and bulb, which are drawn next and stay
    // crisp.
    glow(cr, c.width / 2.0, 90, 140, Colour::hex(0xfff6b0), 0.8);
    content::line(cr, {c.width / 2.0, 0}, {c.width / 2.0, 40}, 6, kOutline);
    content::polygon(cr, {{c.width / 2.0 - 60, 90}, {c.width / 2.0 - 24, 40}, {c.width / 2.0 + 24, 40}, {c.width / 2.0 + 60, 90}},
                     outlined(Colour::hex(0x4a5a6a), 5));
    content::ellipse(cr, c.width / 2.0, 92, 30, 10, content::flat(Colour::hex(0xffffe0), 3));
}

// The order puts the panda inside the glass: a pale fill behind it, then the panda and bubbles,
// then the rim, the metal caps and the shine in front.
void pandaInTube(const PaintContext& c) {
    cairo_t* cr = c.cr;
    const double w = c.width, h = c.height;
    content::roundedRect(cr, 20, 40, w - 40, h - 70, 60, content::flat(Colour::hex(0xbff0e8, 0.35), 0));
    critters::panda(cr, {w / 2, h - 44}, c.phase(), false);
    for (int i = 0; i < 5; ++i) {
        double by = std::fmod(h - 60 - (c.phase() * 200 + i * 70), h - 120) + 60;
        content::circle(cr, 50 + (i * 41) % static_cast<int>(w - 100), by, 7, content::flat(Colour::hex(0xffffff, 0.7), 2.5));
    }
    // The same shape as the first fill, now with no colour inside and a 6 px line, so the rim
    // passes in front of the panda without tinting it.
    content::roundedRect(cr, 20, 40, w - 40, h - 70, 60, content::flat(Colour::hex(0xffffff, 0.0), 6));
    content::roundedRect(cr, 6, 14, w - 12, 36, 10, outlined(kMetal, 5));
    content::roundedRect(cr, 6, h - 44, w - 12, 40, 10, outlined(kMetal, 5));
    content::line(cr, {44, 70}, {44, h - 60}, 6, Colour::hex(0xffffff, 0.55));
}

}  // namespace

// Describes the stage without painting anything: the painters are stored as functions and run
// later, once for each picture and mood that is written.
StageArt labStage() {
    StageArt s;
    // Ends up in the name of the background folder, while the scenery folder is numbered by the
    // caller's loop, so it must equal the number under which stageArt returns this stage.
    s.index = 4;
    s.theme = "lab";
    s.background = background;
    // Each entry gives the file name, kind, pixel size, centre in world units, layer, order, frame
    // count, naming, a note for the layout and the painter. The five mist layers use seeds 1 to 5
    // so that their patterns do not line up.
    s.scenery = {
        {"horizon", ElementKind::backdrop, 1080, 760, 0, 0.12, "Default", 1, 1, FrameNaming::plain,
         "tank, shelves, Tesla coil and console (three-layer backdrop)", machines},
        {"brumeHaut1", ElementKind::single, 1200, 200, 0, 0.7, "Default", 2, 1, FrameNaming::plain,
         "drift left 0.001, second copy at x = W (steam under the ceiling)",
         [](const PaintContext& c) { vapour(c, Colour::hex(0xffffff), 0.22, 1.0); }},
        {"brumeHaut0", ElementKind::single, 1200, 220, 0, 0.84, "Default", 3, 1, FrameNaming::plain,
         "drift left 0.002, second copy at x = W", [](const PaintContext& c) { vapour(c, Colour::hex(0xffffff), 0.3, 2.0); }},
        {"nuages", ElementKind::single, 1200, 260, 0, 0.47, "Default", 4, 1, FrameNaming::plain,
         "drift left 0.001, second copy at x = W (green fumes)",
         [](const PaintContext& c) { vapour(c, Colour::hex(0xb8ffa0), 0.2, 3.0); }},
        {"lumiere", ElementKind::single, 520, 720, 0.05, 0.52, "Default", 5, 1, FrameNaming::plain,
         "flickering lamp light (opacity flickers)", lampLight},
        {"PandaDebout", ElementKind::frames, 260, 420, -0.39, -0.02, "Default", 6, 10, FrameNaming::plain,
         "panda waving in its glass tube", pandaInTube},
        {"PandaPepere", ElementKind::frames, 280, 360, 0.37, 0.04, "Default", 6, 10, FrameNaming::plain,
         "grandpa panda rocking in his chair with a cup of tea",
         [](const PaintContext& c) { critters::panda(c.cr, {c.width / 2.0 - 10, c.height - 30.0}, c.phase(), true); }},
        {"brumeBas1", ElementKind::single, 1200, 220, 0, -0.62, "Default", 20, 1, FrameNaming::plain,
         "drift left 0.001, second copy at x = W (dry-ice fog)",
         [](const PaintContext& c) { vapour(c, Colour::hex(0xe8fff8), 0.18, 4.0); }},
        {"brumeBas0", ElementKind::single, 1200, 200, 0, -0.36, "Default", 21, 1, FrameNaming::plain,
         "drift left 0.002, second copy at x = W", [](const PaintContext& c) { vapour(c, Colour::hex(0xe8fff8), 0.16, 5.0); }},
    };
    s.hoop = {Colour::hex(0x5bd35b), Colour::hex(0x2a8a3a), kMetal, Colour::hex(0xe8f4f8), Colour::hex(0x2a8a3a),
              Colour::hex(0x5a6a80), Colour::hex(0x3a3a4a), HoopStyle::Net::cable, "atom"};
    return s;
}

}  // namespace world
