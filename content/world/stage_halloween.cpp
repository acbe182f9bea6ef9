// Stage 6, halloween: a graveyard under a full moon — haunted castle, tombstones, dead trees
// with crows, pumpkins, drifting clouds and mist, glowing windows and lanterns.
#include <cmath>

#include "world/critters.h"
#include "world/stage_art.h"
#include "world/stage_ground.h"

namespace world {

using namespace paint;
using content::kOutline;

namespace {

// Also the middle of the five sky colours.
const Colour kNight = Colour::hex(0x2a1a4a);
// The hoop entry at the end repeats this value and spells it out as hex, so a change here does not
// reach it.
const Colour kHill = Colour::hex(0x3a2a5a);
const Colour kPumpkin = Colour::hex(0xf07a1a);
// Shared by the painted windows, the lantern, the carved faces, the candle flames and the glow
// sprites, so that light has one colour throughout the stage.
const Colour kGlow = Colour::hex(0xffc23a);

// Works from back to front: sky, stars, moon, bat, then the ground over the lower part. The hills,
// castle and graves are separate elements and are not painted here.
void background(const PaintContext& c) {
    cairo_t* cr = c.cr;
    // Five colours put the stops at quarters of the height, so the reddish last one is reached
    // just at the ground line.
    ground::skyGradient(cr, 0, 0, c.width, Y(-0.26), {Colour::hex(0x140c30), Colour::hex(0x22144a), kNight, Colour::hex(0x4a2468),
                                                      Colour::hex(0x8a3a6a)});
    // Fixed steps with a remainder scatter the stars without random numbers, the same on every
    // run. Wrapping the height at Y(0.3) keeps them in the upper sky, and the sizes cycle through
    // 3, 5 and 7. They come before the moon, whose disc hides those behind it.
    for (int i = 0; i < 50; ++i)
        star(cr, std::fmod(i * 223.0 + 11, c.width), std::fmod(i * 149.0 + 23, Y(0.3)), 3 + (i % 3) * 2,
             Colour::hex(0xfff6c0), 0.0, 4);
    // The moon sits in the sky's free corner, between the pause button and the progress bar.
    glow(cr, X(-0.255), Y(0.76), 170, Colour::hex(0xfff3c4), 0.35);
    // The disc of radius 92 goes over the middle of its 170 pixel halo, and the three craters
    // follow on top.
    content::circle(cr, X(-0.255), Y(0.76), 92, outlined(Colour::hex(0xfff3c4), 6));
    content::circle(cr, X(-0.292), Y(0.785), 16, content::flat(Colour::hex(0xe8d89a), 0));
    content::circle(cr, X(-0.218), Y(0.723), 21, content::flat(Colour::hex(0xe8d89a), 0));
    content::circle(cr, X(-0.206), Y(0.81), 10, content::flat(Colour::hex(0xe8d89a), 0));
    // A bat crossing the moon.
    Point b{X(-0.225), Y(0.772)};
    // Scales all the offsets below, so the wings span 120 * 0.65 = 78 pixels against a moon 184
    // across.
    const double w = 0.65;  // a small bat against the moon
    content::polygon(cr, {{b.x, b.y}, {b.x - 30 * w, b.y - 20 * w}, {b.x - 60 * w, b.y - 10 * w}, {b.x - 45 * w, b.y + 4 * w},
                          {b.x - 20 * w, b.y + 2 * w}, {b.x, b.y + 10 * w}, {b.x + 20 * w, b.y + 2 * w}, {b.x + 45 * w, b.y + 4 * w},
                          {b.x + 60 * w, b.y - 10 * w}, {b.x + 30 * w, b.y - 20 * w}},
                     content::flat(kOutline, 0));
    // The cobbled path the walkers follow, then graveyard soil with grass, leaves and stones
    // down to the bottom.
    double floorTop = Y(-0.26);
    ground::Floor f;
    // Has to equal the height used for floorTop, since the default far edge is -0.25. With the
    // horizon at 0.6 and the near edge at -1.12 the depth ratio is 1.72 / 0.86 = 2: things at the
    // near edge look twice as large as at the far one.
    f.farY = -0.26;
    ground::skyGradient(cr, 0, floorTop, c.width, c.height - floorTop, {Colour::hex(0x3a2c4a), Colour::hex(0x2a2036)});
    for (int r = 0; r < 5; ++r)
        for (int k = -10; k < 10; ++k) {
            // A stone takes 0.052 of a 0.06 deep row and 0.08 of a 0.09 wide column; the rest is
            // the gap where the soil shows. Odd rows shift by half a column. The last row ends at
            // 0.24 + 0.052 = 0.292, just short of the depth 0.3 where grass and leaves begin.
            const double v0 = r * 0.06, v1 = v0 + 0.052, u0 = k * 0.09 + (r % 2) * 0.045, u1 = u0 + 0.08;
            // Two opposite corners are enough because each stone is drawn as an upright rounded
            // box, not as a slanted floor shape.
            const Point a = f.at(u0, v0), b = f.at(u1, v1);
            content::roundedRect(cr, a.x, a.y, b.x - a.x, b.y - a.y, 10,
                                 outlined((k + r) % 3 ? Colour::hex(0x7a6a8e) : Colour::hex(0x66587a), 4));
        }
    ground::scatter(f, 170, -0.8, 0.8, 0.3, 1.0, 13.0, [&](Point at, double size, int i) {
        // One mark in three is a tuft, three blades fanning out from one root; the others are
        // leaves in two colours. Multiplying by size makes the nearer ones larger.
        if (i % 3 == 0) {
            for (int k = -1; k <= 1; ++k)
                content::line(cr, at, {at.x + k * 7 * size, at.y - 16 * size}, 2.5 * size, Colour::hex(0x4a6a4a));
        } else {
            const Colour leaf = i % 3 == 1 ? Colour::hex(0xe07a2a) : Colour::hex(0xb04a30);
            content::ellipse(cr, at.x, at.y, 9 * size, 4 * size, content::flat(leaf, 2.5));
        }
    });
    // Comes after the soil and cobbles so that it covers the seam between sky and ground.
    content::line(cr, {0, floorTop}, {double(c.width), floorTop}, 6, kOutline);
    ground::laneShadow(cr, c.width, Y(kGroundY) + 6, 34, 0.35);
    // Last, so that it darkens path, grass and leaves alike.
    ground::bottomShade(cr, c.width, c.height, Y(-0.6), 0.45);
}

// Painted on a canvas of its own, so it converts world positions itself instead of using X and Y.
void castle(const PaintContext& c) {
    cairo_t* cr = c.cr;
    // The 0.3 is the world height at which the scenery list places "back". If that entry moves,
    // this number must move with it, or the castle leaves its intended height.
    auto y = [&](double wy) { return c.height / 2.0 - (wy - 0.3) * kPpu; };
    auto x = [&](double wx) { return c.width / 2.0 + wx * kPpu; };
    // The hill comes first; the castle's base at 0.22 lies below its highest value of 0.28, so the
    // walls are planted in front of the slope.
    ridge(cr, 0, c.width, c.height, {y(0.12), y(0.2), y(0.28), y(0.18), y(0.1)}, outlined(Colour::hex(0x2a1f44), 6));
    // Haunted castle on the hill, right of centre.
    const Colour stone = Colour::hex(0x3a3050);
    double cx = x(0.28), base = y(0.22);
    // Pixel rows grow downwards while world heights grow upwards, so a wall's height is the lower
    // row minus the upper one.
    content::roundedRect(cr, cx - 120, y(0.42), 240, base - y(0.42), 4, outlined(stone, 6));
    // tx is a tower's left edge, not its middle. The roof from tx - 10 to tx + 70 therefore
    // overhangs the 60 pixel tower by 10 on each side.
    for (double tx : {cx - 130.0, cx + 100.0}) {
        content::roundedRect(cr, tx, y(0.52), 60, base - y(0.52), 4, outlined(stone, 6));
        content::polygon(cr, {{tx - 10, y(0.52)}, {tx + 30, y(0.64)}, {tx + 70, y(0.52)}}, outlined(Colour::hex(0x5a2a6a), 6));
    }
    // The middle tower ends where the main wall begins, at 0.42, so it stands on top of it.
    content::roundedRect(cr, cx - 30, y(0.56), 60, y(0.42) - y(0.56), 4, outlined(stone, 6));
    content::polygon(cr, {{cx - 40, y(0.56)}, {cx, y(0.7)}, {cx + 40, y(0.56)}}, outlined(Colour::hex(0x5a2a6a), 6));
    // Battlements 26 wide at a pitch of 44 leave gaps of 18. They start 18 above the wall and are
    // 20 high, so they overlap it by 2 and no sky shows between.
    for (int i = 0; i < 6; ++i) content::roundedRect(cr, cx - 120 + i * 44.0, y(0.42) - 18, 26, 20, 2, outlined(stone, 4));
    // Lit windows: the glow sprite "lueur0" flickers over them.
    for (Point w : {Point{cx - 60, y(0.36)}, Point{cx + 40, y(0.33)}, Point{cx, y(0.5)}, Point{cx - 100, y(0.44)}}) {
        content::drawShape(cr, content::flat(kGlow, 4), [&](cairo_t* k) {
            cairo_new_sub_path(k);
            // With y pointing down, the sweep from pi to 2 pi passes over the top, giving a round
            // arch 24 wide. The two lines add straight sides 24 long, and closing the path draws
            // the second side.
            cairo_arc(k, w.x, w.y, 12, M_PI, 2 * M_PI);
            cairo_line_to(k, w.x + 12, w.y + 24);
            cairo_line_to(k, w.x - 12, w.y + 24);
            cairo_close_path(k);
        });
    }
    content::roundedRect(cr, cx - 22, base - 60, 44, 60, 20, content::flat(Colour::hex(0x1a1028), 5));
}

// root is the foot of the trunk and h its height in pixels. dir, 1 or -1, only chooses the side to
// which the top leans by 20 pixels; the branches alternate sides whatever it is.
void deadTree(cairo_t* cr, Point root, double h, double dir) {
    const Colour bark = Colour::hex(0x2a2030);
    Point top{root.x + dir * 20, root.y - h};
    content::taper(cr, root, top, 26, 10, outlined(bark, 5));
    for (int i = 0; i < 4; ++i) {
        // Branches leave the trunk at 0.35, 0.52, 0.69 and 0.86 of its height, so the lowest third
        // stays bare.
        double t = 0.35 + i * 0.17;
        // The point is taken on the leaning centre line, so a branch stays attached whichever way
        // the tree tilts.
        Point a{root.x + (top.x - root.x) * t, root.y + (top.y - root.y) * t};
        double side = i % 2 ? 1.0 : -1.0;
        // Higher branches are shorter: 90, 78, 66 and 54 pixels before the tip.
        Point b{a.x + side * (90 - i * 12), a.y - 40};
        Point tip{b.x + side * 30, b.y - 30};
        content::taper(cr, a, b, 10, 6, outlined(bark, 4));
        // Starts with the thickness 6 at which the first piece ends, so the bend shows no step.
        content::taper(cr, b, tip, 6, 2, outlined(bark, 4));
    }
}

// The ridge comes first, then trees, graves and lantern, so that the later ones stand in front.
void graveyard(const PaintContext& c) {
    cairo_t* cr = c.cr;
    // Adding 0.03 undoes the height of -0.03 at which "front" is placed in the scenery list; the
    // two must change together.
    auto y = [&](double wy) { return c.height / 2.0 - (wy + 0.03) * kPpu; };
    auto x = [&](double wx) { return c.width / 2.0 + wx * kPpu; };
    ridge(cr, 0, c.width, c.height, {y(-0.12), y(-0.02), y(0.04), y(-0.04), y(-0.1), y(-0.06)}, outlined(kHill, 6));
    deadTree(cr, {x(-0.38), y(-0.08)}, 300, 1);
    deadTree(cr, {x(0.42), y(-0.12)}, 260, -1);
    // Tombstones of all shapes.
    const Colour grave = Colour::hex(0x8a8aa8);
    for (int i = 0; i < 6; ++i) {
        // Six graves 0.11 apart run from -0.25 to 0.30, at three heights in turn, so that they do
        // not stand in a straight row.
        double gx = x(-0.25 + i * 0.11), gy = y(-0.06 - (i % 3) * 0.04);
        double w = 54 + (i % 2) * 14, h = 80 + (i % 3) * 14;
        // Graves 1 and 4 are crosses of two overlapping bars; the others are rounded slabs with
        // two lines of writing.
        if (i % 3 == 1) {
            content::roundedRect(cr, gx - 8, gy - h - 20, 16, h + 20, 3, outlined(grave, 5));
            content::roundedRect(cr, gx - 34, gy - h + 6, 68, 16, 3, outlined(grave, 5));
        } else {
            content::drawShape(cr, outlined(grave, 5), [&](cairo_t* k) {
                cairo_new_sub_path(k);
                // The arc's centre lies half a width below the top, so the crown reaches exactly
                // gy - h. For grave 2, w = 54 and h = 108 put the centre 81 pixels above the foot.
                cairo_arc(k, gx, gy - h + w / 2, w / 2, M_PI, 2 * M_PI);
                cairo_line_to(k, gx + w / 2, gy);
                cairo_line_to(k, gx - w / 2, gy);
                cairo_close_path(k);
            });
            content::line(cr, {gx - 14, gy - h + 30}, {gx + 14, gy - h + 30}, 4, grave.shade(0.35));
            content::line(cr, {gx - 14, gy - h + 44}, {gx + 10, gy - h + 44}, 4, grave.shade(0.35));
        }
    }
    // Lantern on its post: "lueur1" glows over it.
    double lx = x(-0.42), ly = y(-0.02);
    content::roundedRect(cr, lx - 7, ly, 14, y(-0.2) - ly, 4, outlined(Colour::hex(0x2a2030), 4));
    content::roundedRect(cr, lx - 22, ly - 56, 44, 56, 8, outlined(kGlow, 5));
    content::polygon(cr, {{lx - 28, ly - 56}, {lx, ly - 80}, {lx + 28, ly - 56}}, outlined(Colour::hex(0x2a2030), 5));
}

// Uses pixels of its own 1080 by 560 canvas. The fence stands at the top, and the props fill the
// rows below it.
void fence(const PaintContext& c) {
    cairo_t* cr = c.cr;
    ridge(cr, 0, c.width, c.height, {110, 90, 120, 96, 112}, outlined(Colour::hex(0x2a2040), 6));
    const Colour iron = Colour::hex(0x1a1424);
    content::line(cr, {0, 70}, {double(c.width), 70}, 8, iron);
    content::line(cr, {0, 150}, {double(c.width), 150}, 8, iron);
    // Eighteen posts fit a width of 1080, from 20 to 1040. Each spike is drawn after its post and
    // covers the blunt end at row 30.
    for (double x = 20; x < c.width; x += 60) {
        content::line(cr, {x, 30}, {x, 200}, 8, iron);
        content::polygon(cr, {{x - 10, 34}, {x, 10}, {x + 10, 34}}, content::flat(iron, 0));
    }
    // Pumpkins; the big one carries the glow "lueur2".
    auto pumpkin = [&](double px, double py, double r, bool carved) {
        // The side lobes come first and the middle one overlaps them, which makes the ribs. They
        // reach 0.5 + 0.6 = 1.1 times r to each side, so a pumpkin is wider than its r suggests.
        for (double dx : {-0.5, 0.5}) content::ellipse(cr, px + dx * r, py, r * 0.6, r * 0.85, outlined(kPumpkin.shade(0.08), 5));
        content::ellipse(cr, px, py, r * 0.65, r * 0.9, outlined(kPumpkin, 5));
        content::capsule(cr, {px, py - r * 0.85}, {px + 8, py - r * 1.15}, 7, outlined(Colour::hex(0x5d7a2c), 4));
        // The face is sized in parts of r, so it fits any pumpkin: two triangles for eyes and a
        // mouth whose upper edge zigzags to leave teeth.
        if (carved) {
            content::polygon(cr, {{px - r * 0.5, py - r * 0.2}, {px - r * 0.15, py - r * 0.2}, {px - r * 0.32, py - r * 0.5}},
                             content::flat(kGlow, 4));
            content::polygon(cr, {{px + r * 0.15, py - r * 0.2}, {px + r * 0.5, py - r * 0.2}, {px + r * 0.32, py - r * 0.5}},
                             content::flat(kGlow, 4));
            content::polygon(cr, {{px - r * 0.55, py + r * 0.15}, {px - r * 0.3, py + r * 0.3}, {px - r * 0.1, py + r * 0.15},
                                  {px + r * 0.1, py + r * 0.3}, {px + r * 0.3, py + r * 0.15}, {px + r * 0.55, py + r * 0.15},
                                  {px + r * 0.3, py + r * 0.55}, {px - r * 0.3, py + r * 0.55}},
                             content::flat(kGlow, 4));
        }
    };
    // Placed from the canvas middle in world units because "lueur2" sits at the same 0.36 in the
    // scenery list; shifting the pumpkin means shifting that glow. The other two carry no glow and
    // use plain pixels.
    pumpkin(c.width / 2.0 + 0.36 * kPpu, 150, 80, true);
    pumpkin(150, 260, 56, false);
    pumpkin(260, 300, 40, true);
    // Grass tufts, a skull, candles and leaves below the fence, down to the bottom edge.
    for (int i = 0; i < 36; ++i) {
        // The remainder spreads the tufts over rows 230 to 529: tuft 6 gives 318 % 300 = 18, so
        // row 248.
        const double x = i * 31.0 + (i % 4) * 7, yy = 230 + (i * 53 % 300);
        for (int k = -1; k <= 1; ++k) content::line(cr, {x, yy}, {x + k * 10, yy - 24}, 4, Colour::hex(0x3a5a3a));
    }
    for (int i = 0; i < 60; ++i) {
        // Both remainders keep leaf centres on the canvas: x below its width, rows from 240 to
        // just under 560.
        const double x = std::fmod(i * 137.0 + 20, c.width), yy = 240 + std::fmod(i * 71.0, 320.0);
        content::ellipse(cr, x, yy, 12, 6, content::flat(i % 2 ? Colour::hex(0xe07a2a) : Colour::hex(0xb04a30), 3));
    }
    content::circle(cr, 760, 400, 40, outlined(Colour::hex(0xf2ecd8), 5));
    // The jaw overlaps the lower part of the skull, and the eye sockets follow on top of it.
    content::roundedRect(cr, 738, 420, 44, 30, 8, outlined(Colour::hex(0xf2ecd8), 5));
    content::circle(cr, 745, 395, 11, content::flat(kOutline, 0));
    content::circle(cr, 775, 395, 11, content::flat(kOutline, 0));
    for (int k = 0; k < 3; ++k) {
        // All three candles stand on row 420 and get shorter to the right, with heights 70, 54 and
        // 38. Halo and flame are measured from the candle's top, so they follow its height.
        const double cx = 420 + k * 44.0, h = 70 - k * 16.0, base = 420;
        content::roundedRect(cr, cx - 12, base - h, 24, h, 4, outlined(Colour::hex(0xf2ecd8), 4));
        glow(cr, cx, base - h - 14, 40, kGlow, 0.5);
        content::smoothShape(cr, {{cx - 7, base - h - 2}, {cx, base - h - 30}, {cx + 7, base - h - 2}}, content::flat(kGlow, 3));
    }
    // Bones in the grass.
    content::capsule(cr, {520, 300}, {610, 290}, 9, outlined(Colour::hex(0xf2ecd8), 4));
    // Two knobs, 9 above and 9 below each end of the shaft, give the bone its forked ends. These
    // points repeat the shaft's ends.
    for (Point e : {Point{520, 300}, Point{610, 290}}) {
        content::circle(cr, e.x, e.y - 9, 10, outlined(Colour::hex(0xf2ecd8), 4));
        content::circle(cr, e.x, e.y + 9, 10, outlined(Colour::hex(0xf2ecd8), 4));
    }
    ground::bottomShade(cr, c.width, c.height, 260, 0.3);
}

// Both cloud layers come from here; seed moves the clouds sideways and changes their heights, and
// size sets how large they are.
void nightClouds(const PaintContext& c, double size, double seed) {
    wrapped(c.width, [&](double dx) {
        for (int i = 0; i < 3; ++i) {
            // Clouds lie a third of the width apart: with seed 1 and width 1200 at 191, 591 and
            // 991. dx is added after the remainder so that the shifted copies which wrapped asks
            // for are not folded back onto the first.
            double x = std::fmod(seed * 191 + i * c.width / 3.0, c.width) + dx;
            // Heights stay between 38% and 62% of the canvas.
            double y = c.height * (0.5 + 0.12 * std::sin(i * 2.1 + seed));
            // The middle cloud is 18% smaller, so 240 becomes 196.8.
            cloud(c.cr, x, y, size * (1.0 - 0.18 * (i % 2)), Colour::hex(0x5a4a7a));
        }
    });
}

// Layers of see-through ellipses, denser where they overlap, so the mist looks stronger than alpha
// alone suggests.
void mist(const PaintContext& c, double alpha, double seed) {
    wrapped(c.width, [&](double dx) {
        for (int i = 0; i < 8; ++i) {
            double x = std::fmod(i * 149.0 + seed * 83, c.width) + dx;
            // The sway of 20% plus a half-height of 26% stays within 46% of the middle. At a
            // height of 200 that is 92 of 100 pixels, so the upper and lower edges never cut a
            // puff.
            double y = c.height * (0.5 + 0.2 * std::sin(i * 1.7 + seed));
            content::ellipse(c.cr, x, y, 130 + (i % 3) * 40, c.height * 0.26, content::flat(Colour::hex(0xc8b8ff, alpha), 0));
        }
    });
}

// One picture serves all three glows, since the radius follows the canvas: 146 pixels for 300, 106
// for 220 and 156 for 320. The 4 pixels taken off keep the round glow from touching the edge.
void glowPicture(const PaintContext& c) {
    glow(c.cr, c.width / 2.0, c.height / 2.0, std::min(c.width, c.height) / 2.0 - 4, kGlow, 0.9);
}

}  // namespace

StageArt halloweenStage() {
    StageArt s;
    s.index = 6;
    s.theme = "halloween";
    s.background = background;
    // Values are positional and must keep the order of the element type's fields. The heights of
    // "back" and "front" are repeated inside castle and graveyard, and the three glows must stay
    // over the lights painted there and in fence.
    s.scenery = {
        {"nuagesBack", ElementKind::single, 1200, 240, 0, 0.8, "Default", 1, 1, FrameNaming::plain,
         "drift right 0.001, second copy at first copy's x - W", [](const PaintContext& c) { nightClouds(c, 240, 1.0); }},
        {"back", ElementKind::backdrop, 1080, 900, 0, 0.3, "Default", 2, 1, FrameNaming::plain,
         "far hills and the haunted castle (three-layer backdrop; D and R start at alpha 0, S stays on)", castle},
        {"lueur0", ElementKind::single, 300, 300, 0.26, 0.42, "Default", 3, 1, FrameNaming::plain,
         "glow over the castle windows (Deco6LueurScript quel = \"lueur0\")", glowPicture},
        {"nuagesFront", ElementKind::single, 1200, 220, 0, 0.58, "Default", 4, 1, FrameNaming::plain,
         "drift right 0.002, second copy at first copy's x - W", [](const PaintContext& c) { nightClouds(c, 200, 2.0); }},
        {"brumeHaut", ElementKind::single, 1200, 200, 0, 0.12, "Default", 5, 1, FrameNaming::plain,
         "drift right 0.001, second copy at first copy's x - W", [](const PaintContext& c) { mist(c, 0.22, 1.0); }},
        {"front", ElementKind::backdrop, 1080, 620, 0, -0.03, "Default", 6, 1, FrameNaming::plain,
         "graveyard hill, dead trees and a lantern (three-layer backdrop; D and R start at alpha 0, S stays on)",
         graveyard},
        {"lueur1", ElementKind::single, 220, 220, -0.42, 0.0, "Default", 7, 1, FrameNaming::plain,
         "glow over the lantern (Deco6LueurScript quel = \"lueur1\")", glowPicture},
        {"corbeauG", ElementKind::frames, 280, 200, -0.36, 0.56, "Default", 8, 23, FrameNaming::plain,
         "crow on a branch, left", [](const PaintContext& c) {
             // Anchored 30 pixels above the lower edge, at row 170 of 200, in the middle of the
             // canvas. The right-hand crow uses the same point and differs only in the last
             // argument.
             critters::crow(c.cr, {c.width / 2.0, c.height - 30.0}, c.phase(), false);
         }},
        {"corbeauD", ElementKind::frames, 280, 200, 0.38, 0.36, "Default", 8, 23, FrameNaming::plain,
         "crow on a branch, right", [](const PaintContext& c) {
             critters::crow(c.cr, {c.width / 2.0, c.height - 30.0}, c.phase(), true);
         }},
        {"brumeBas", ElementKind::single, 1200, 220, 0, -0.3, "Default", 20, 1, FrameNaming::plain,
         "drift right 0.002, second copy at first copy's x - W", [](const PaintContext& c) { mist(c, 0.18, 2.0); }},
        {"avant", ElementKind::backdrop, 1080, 560, 0, -0.86, "AvantPlan1", 0, 1, FrameNaming::plain,
         "iron fence, pumpkins and bones in front (three-layer backdrop)", fence},
        {"lueur2", ElementKind::single, 320, 320, 0.36, -0.74, "AvantPlan1", 1, 1, FrameNaming::plain,
         "glow over the carved pumpkin (Deco6LueurScript quel = \"lueur2\")", glowPicture},
    };
    // Also positional. The first colour follows kPumpkin, while the rest are spelt out and do not
    // change with the constants above.
    s.hoop = {kPumpkin, Colour::hex(0xb8501a), Colour::hex(0x3a2a5a), Colour::hex(0x5a3a7a), Colour::hex(0xf2ecd8),
              Colour::hex(0x2a2030), Colour::hex(0xe8e0ff), HoopStyle::Net::cobweb, "skull"};
    return s;
}

}  // namespace world
