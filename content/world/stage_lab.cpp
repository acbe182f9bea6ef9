// Stage 4, lab: a mad-science laboratory — bubbling tanks, a Tesla coil, consoles, steam at the
// ceiling, dry-ice fog on the floor, a flickering lamp and two pandas in the experiment.
#include <cmath>

#include "world/critters.h"
#include "world/stage_art.h"

namespace world {

using namespace paint;
using content::kOutline;

namespace {

const Colour kTile = Colour::hex(0x9ad8d0);
const Colour kTileLine = Colour::hex(0x6ab0a8);
const Colour kMetal = Colour::hex(0x8a96a8);
const Colour kGoo = Colour::hex(0x7dff5a);

void background(const PaintContext& c) {
    cairo_t* cr = c.cr;
    content::setColour(cr, kTile);
    cairo_paint(cr);
    for (double y = 0; y < Y(-0.25); y += 60) content::line(cr, {0, y}, {double(c.width), y}, 3, kTileLine);
    for (double x = 0; x < c.width; x += 60) content::line(cr, {x, 0}, {x, Y(-0.25)}, 3, kTileLine);
    // Pipes along the ceiling and down the walls.
    content::roundedRect(cr, -10, Y(0.98), c.width + 20, 36, 18, outlined(kMetal, 6));
    content::roundedRect(cr, -10, Y(0.9), c.width + 20, 24, 12, outlined(Colour::hex(0xd8a43a), 5));
    for (double x : {120.0, 520.0, 900.0}) content::roundedRect(cr, x - 12, Y(0.9), 24, Y(-0.25) - Y(0.9), 10, outlined(kMetal, 5));
    // Warning stripes above the floor.
    double floorTop = Y(-0.25);
    cairo_save(cr);
    cairo_rectangle(cr, 0, floorTop - 40, c.width, 40);
    cairo_clip(cr);
    content::setColour(cr, Colour::hex(0xffd23d));
    cairo_paint(cr);
    for (double x = -40; x < c.width; x += 60) {
        content::polygon(cr, {{x, floorTop}, {x + 30, floorTop - 40}, {x + 55, floorTop - 40}, {x + 25, floorTop}},
                         content::flat(Colour::hex(0x2a2a33), 0));
    }
    cairo_restore(cr);
    // Checker floor.
    for (int row = 0; row * 90.0 < c.height - floorTop; ++row)
        for (int col = 0; col < 13; ++col) {
            content::setColour(cr, (row + col) % 2 ? Colour::hex(0xe8eef0) : Colour::hex(0xb8c4cc));
            cairo_rectangle(cr, col * 90.0 - 45 * (row % 2), floorTop + row * 90.0, 90, 90);
            cairo_fill(cr);
        }
    content::line(cr, {0, floorTop}, {double(c.width), floorTop}, 6, kOutline);
}

void tank(cairo_t* cr, double x, double top, double bottom, double w) {
    content::roundedRect(cr, x - w / 2, top, w, bottom - top, 30, outlined(Colour::hex(0xc8f0ff, 0.45), 6));
    content::roundedRect(cr, x - w / 2 + 10, top + (bottom - top) * 0.3, w - 20, (bottom - top) * 0.68, 22,
                         content::flat(kGoo.withAlpha(0.75), 0));
    for (int i = 0; i < 6; ++i)
        content::circle(cr, x - w / 3 + (i * 37) % static_cast<int>(w * 0.6), top + (bottom - top) * (0.4 + 0.08 * i), 8 + i % 3 * 3,
                        content::flat(Colour::hex(0xeaffd8, 0.8), 3));
    content::roundedRect(cr, x - w / 2 - 10, top - 20, w + 20, 30, 8, outlined(kMetal, 5));
    content::roundedRect(cr, x - w / 2 - 10, bottom - 10, w + 20, 34, 8, outlined(kMetal, 5));
    content::line(cr, {x - w / 2 + 20, top + 20}, {x - w / 2 + 20, bottom - 30}, 6, Colour::hex(0xffffff, 0.6));
}

void machines(const PaintContext& c) {
    cairo_t* cr = c.cr;
    auto y = [&](double wy) { return c.height / 2.0 - (wy - 0.12) * kPpu; };
    double floor = y(-0.25);
    // Shelves with flasks at the back.
    content::roundedRect(cr, 380, y(0.42), 300, 16, 4, outlined(Colour::hex(0x9a6a3a), 5));
    content::roundedRect(cr, 380, y(0.3), 300, 16, 4, outlined(Colour::hex(0x9a6a3a), 5));
    const Colour flasks[] = {Colour::hex(0xff4d9a), Colour::hex(0x4da6ff), kGoo, Colour::hex(0xffe14d)};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            double fx = 410 + i * 58.0, fy = y(0.42 - row * 0.12);
            content::polygon(cr, {{fx - 6, fy - 50}, {fx + 6, fy - 50}, {fx + 20, fy}, {fx - 20, fy}},
                             outlined(Colour::hex(0xe8f8ff), 4));
            content::polygon(cr, {{fx - 12, fy - 22}, {fx + 12, fy - 22}, {fx + 18, fy - 3}, {fx - 18, fy - 3}},
                             content::flat(flasks[(i + row) % 4], 0));
        }
    tank(cr, 160, y(0.28), floor - 10, 170);
    // Tesla coil in the middle with its sparks.
    double tx = 560;
    content::polygon(cr, {{tx - 40, floor}, {tx - 18, y(0.14)}, {tx + 18, y(0.14)}, {tx + 40, floor}}, outlined(Colour::hex(0xd87a3a), 5));
    for (double yy = y(0.12); yy < floor - 10; yy += 18) content::line(cr, {tx - 26, yy}, {tx + 26, yy}, 4, Colour::hex(0xa85a2a));
    content::ellipse(cr, tx, y(0.17), 60, 28, outlined(kMetal, 6));
    for (int i = 0; i < 4; ++i) {
        double a = -M_PI / 2 + (i - 1.5) * 0.55;
        Point p0{tx + std::cos(a) * 60, y(0.17) + std::sin(a) * 28};
        content::polyline(cr, {p0, {p0.x + std::cos(a) * 30 + 10, p0.y + std::sin(a) * 30}, {p0.x + std::cos(a) * 50 - 8, p0.y + std::sin(a) * 55},
                               {p0.x + std::cos(a) * 80, p0.y + std::sin(a) * 70}},
                          5, Colour::hex(0xb8f0ff));
    }
    // Console with screens and dials on the right.
    content::roundedRect(cr, 720, y(0.2), 330, floor - y(0.2), 14, outlined(Colour::hex(0x5a6a80), 6));
    content::roundedRect(cr, 745, y(0.16), 130, 90, 8, outlined(Colour::hex(0x1a3a2a), 5));
    content::polyline(cr, {{755, y(0.12)}, {780, y(0.1)}, {800, y(0.14)}, {820, y(0.09)}, {845, y(0.11)}, {865, y(0.1)}}, 4, kGoo);
    content::roundedRect(cr, 895, y(0.16), 130, 90, 8, outlined(Colour::hex(0x1a2a4a), 5));
    for (int i = 0; i < 4; ++i) content::roundedRect(cr, 905, y(0.145) + i * 18, 60 + (i % 2) * 40, 8, 3, content::flat(Colour::hex(0x4da6ff), 0));
    const Colour buttons[] = {Colour::hex(0xe8333f), Colour::hex(0xffe14d), Colour::hex(0x5bd35b)};
    for (int i = 0; i < 6; ++i) content::circle(cr, 760 + i * 48.0, y(-0.02), 14, outlined(buttons[i % 3], 4));
    for (int i = 0; i < 3; ++i) {
        content::circle(cr, 780 + i * 110.0, y(-0.12), 30, outlined(Colour::hex(0xf2f2f2), 5));
        content::line(cr, {780 + i * 110.0, y(-0.12)}, {790 + i * 110.0 + i * 6, y(-0.12) - 22}, 4, Colour::hex(0xe8333f));
    }
}

void vapour(const PaintContext& c, const Colour& col, double alpha, double seed) {
    wrapped(c.width, [&](double dx) {
        for (int i = 0; i < 8; ++i) {
            double x = std::fmod(i * 163.0 + seed * 71, c.width) + dx;
            double y = c.height * (0.5 + 0.22 * std::sin(i * 1.9 + seed));
            content::ellipse(c.cr, x, y, 120 + (i % 3) * 40, c.height * 0.26, content::flat(col.withAlpha(alpha), 0));
        }
    });
}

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
    glow(cr, c.width / 2.0, 90, 140, Colour::hex(0xfff6b0), 0.8);
    content::line(cr, {c.width / 2.0, 0}, {c.width / 2.0, 40}, 6, kOutline);
    content::polygon(cr, {{c.width / 2.0 - 60, 90}, {c.width / 2.0 - 24, 40}, {c.width / 2.0 + 24, 40}, {c.width / 2.0 + 60, 90}},
                     outlined(Colour::hex(0x4a5a6a), 5));
    content::ellipse(cr, c.width / 2.0, 92, 30, 10, content::flat(Colour::hex(0xffffe0), 3));
}

void pandaInTube(const PaintContext& c) {
    cairo_t* cr = c.cr;
    const double w = c.width, h = c.height;
    content::roundedRect(cr, 20, 40, w - 40, h - 70, 60, content::flat(Colour::hex(0xbff0e8, 0.35), 0));
    critters::panda(cr, {w / 2, h - 44}, c.phase(), false);
    for (int i = 0; i < 5; ++i) {
        double by = std::fmod(h - 60 - (c.phase() * 200 + i * 70), h - 120) + 60;
        content::circle(cr, 50 + (i * 41) % static_cast<int>(w - 100), by, 7, content::flat(Colour::hex(0xffffff, 0.7), 2.5));
    }
    content::roundedRect(cr, 20, 40, w - 40, h - 70, 60, content::flat(Colour::hex(0xffffff, 0.0), 6));
    content::roundedRect(cr, 6, 14, w - 12, 36, 10, outlined(kMetal, 5));
    content::roundedRect(cr, 6, h - 44, w - 12, 40, 10, outlined(kMetal, 5));
    content::line(cr, {44, 70}, {44, h - 60}, 6, Colour::hex(0xffffff, 0.55));
}

}  // namespace

StageArt labStage() {
    StageArt s;
    s.index = 4;
    s.theme = "lab";
    s.background = background;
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
        {"brumeBas1", ElementKind::single, 1200, 220, 0, -0.5, "Default", 20, 1, FrameNaming::plain,
         "drift left 0.001, second copy at x = W (dry-ice fog)",
         [](const PaintContext& c) { vapour(c, Colour::hex(0xe8fff8), 0.35, 4.0); }},
        {"brumeBas0", ElementKind::single, 1200, 200, 0, -0.36, "Default", 21, 1, FrameNaming::plain,
         "drift left 0.002, second copy at x = W", [](const PaintContext& c) { vapour(c, Colour::hex(0xe8fff8), 0.3, 5.0); }},
    };
    s.hoop = {Colour::hex(0x5bd35b), Colour::hex(0x2a8a3a), kMetal, Colour::hex(0xe8f4f8), Colour::hex(0x2a8a3a),
              Colour::hex(0x5a6a80), Colour::hex(0x3a3a4a), HoopStyle::Net::cable, "atom"};
    return s;
}

}  // namespace world
