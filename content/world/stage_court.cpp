// Stage 3, basket: a streetball court in a city park at night — skyline, street lamps, mist,
// an owl on a lamp and two rabbits on the grass.
#include <cmath>

#include "world/critters.h"
#include "world/stage_art.h"

namespace world {

using namespace paint;
using content::kOutline;

namespace {

const Colour kAsphalt = Colour::hex(0x4a5a7a);
const Colour kLine = Colour::hex(0xf2f2f2);
const Colour kPaint = Colour::hex(0xf08a24);
const Colour kWindow = Colour::hex(0xffe07a);

void background(const PaintContext& c) {
    cairo_t* cr = c.cr;
    double horizon = Y(-0.18);
    bands(cr, 0, 0, c.width, horizon, {Colour::hex(0x141a3f), Colour::hex(0x1a2250), Colour::hex(0x222c62),
                                       Colour::hex(0x2c3874), Colour::hex(0x3a4686)});
    for (int i = 0; i < 60; ++i) {
        double x = std::fmod(i * 211.0 + 17, c.width), y = std::fmod(i * 137.0 + 29, Y(0.2));
        star(cr, x, y, 3 + (i % 3) * 2, Colour::hex(0xfff6c0), 0.0, 4);
    }
    // The moon sits in the sky's free corner, between the pause button and the progress bar.
    content::circle(cr, X(-0.25), Y(0.76), 80, outlined(Colour::hex(0xfff3c4), 6));
    content::circle(cr, X(-0.28), Y(0.78), 14, content::flat(Colour::hex(0xe8d89a), 0));
    content::circle(cr, X(-0.22), Y(0.72), 20, content::flat(Colour::hex(0xe8d89a), 0));
    // Grass strip behind the court, then the court itself.
    bands(cr, 0, horizon, c.width, Y(-0.25) - horizon, {Colour::hex(0x2f7a4a), Colour::hex(0x2a6a42)});
    double court = Y(-0.25);
    bands(cr, 0, court, c.width, c.height - court, {kAsphalt, Colour::hex(0x44536f), Colour::hex(0x3f4d68)});
    content::line(cr, {0, court}, {double(c.width), court}, 6, kOutline);
    content::line(cr, {0, Y(-0.27)}, {double(c.width), Y(-0.27)}, 8, kLine);
    // Key and three-point arc painted in perspective.
    content::polygon(cr, {{X(-0.5), Y(-0.3)}, {X(-0.18), Y(-0.3)}, {X(-0.1), Y(-0.55)}, {X(-0.5), Y(-0.55)}},
                     content::flat(kPaint.withAlpha(0.85), 6));
    cairo_save(cr);
    cairo_translate(cr, X(-0.5), Y(-0.42));
    cairo_scale(cr, 1.0, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0.72 * kPpu, -M_PI / 2, M_PI / 2);
    cairo_restore(cr);
    content::setColour(cr, kLine);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    content::line(cr, {X(0.2), Y(-0.3)}, {X(0.26), Y(-0.7)}, 8, kLine);
    cairo_save(cr);
    cairo_translate(cr, X(0.23), Y(-0.48));
    cairo_scale(cr, 1.0, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0.14 * kPpu, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
}

void skyline(const PaintContext& c) {
    cairo_t* cr = c.cr;
    auto y = [&](double wy) { return c.height / 2.0 - (wy - 0.13) * kPpu; };
    const double ground = y(-0.2);
    const Colour build[] = {Colour::hex(0x2a2f5a), Colour::hex(0x323868), Colour::hex(0x283058)};
    double x = -20;
    int i = 0;
    while (x < c.width) {
        double w = 110 + (i * 37) % 90, h = 0.22 + ((i * 53) % 30) / 100.0;
        content::roundedRect(cr, x, y(-0.2 + h), w, ground - y(-0.2 + h), 4, outlined(build[i % 3], 5));
        for (double wy = y(-0.2 + h) + 24; wy < ground - 30; wy += 42)
            for (double wx = x + 16; wx < x + w - 24; wx += 30)
                if ((static_cast<int>(wx * 7 + wy * 3) % 5) != 0)
                    content::roundedRect(cr, wx, wy, 14, 20, 2, content::flat(kWindow, 0));
        x += w + 6;
        ++i;
    }
    // Trees of the park in front of the buildings.
    for (int t = 0; t < 5; ++t) {
        double tx = 80 + t * 230.0;
        content::roundedRect(cr, tx - 10, y(0.02), 20, ground - y(0.02), 6, outlined(Colour::hex(0x4a3a2a), 5));
        content::circle(cr, tx, y(0.06), 70, outlined(Colour::hex(0x24603a), 5));
        content::circle(cr, tx - 40, y(0.02), 50, outlined(Colour::hex(0x2a6a42), 5));
        content::circle(cr, tx + 40, y(0.03), 50, outlined(Colour::hex(0x2a6a42), 5));
    }
    // Chain-link fence along the back of the court.
    double top = y(0.02);
    content::setColour(cr, Colour::hex(0xb8c0d0, 0.55));
    cairo_set_line_width(cr, 3);
    for (double fx = -400; fx < c.width + 400; fx += 36) {
        cairo_move_to(cr, fx, top);
        cairo_line_to(cr, fx + (ground - top), ground);
        cairo_move_to(cr, fx, top);
        cairo_line_to(cr, fx - (ground - top), ground);
    }
    cairo_stroke(cr);
    content::line(cr, {0, top}, {double(c.width), top}, 8, Colour::hex(0x8a92a8));
    for (double fx = 20; fx < c.width; fx += 200) content::line(cr, {fx, top}, {fx, ground}, 10, Colour::hex(0x8a92a8));
    // Street lamp on the right where the owl perches.
    double lx = 980;
    content::roundedRect(cr, lx - 10, y(0.52), 20, ground - y(0.52), 6, outlined(Colour::hex(0x5a6278), 5));
    content::line(cr, {lx, y(0.52)}, {lx - 120, y(0.52)}, 12 + 10, kOutline);
    content::line(cr, {lx, y(0.52)}, {lx - 120, y(0.52)}, 12, Colour::hex(0x5a6278));
    glow(cr, lx - 120, y(0.48), 120, Colour::hex(0xfff0a0), 0.6);
    content::polygon(cr, {{lx - 150, y(0.5)}, {lx - 90, y(0.5)}, {lx - 100, y(0.47)}, {lx - 140, y(0.47)}},
                     outlined(Colour::hex(0xfff6c0), 4));
}

void mist(const PaintContext& c, double alpha, double seed) {
    wrapped(c.width, [&](double dx) {
        for (int i = 0; i < 8; ++i) {
            double x = std::fmod(i * 151.0 + seed * 97, c.width) + dx;
            double y = c.height * (0.5 + 0.2 * std::sin(i * 2.1 + seed));
            content::ellipse(c.cr, x, y, 130 + (i % 3) * 30, c.height * 0.25, content::flat(Colour::hex(0xd8e0ff, alpha), 0));
        }
    });
}

void foreground(const PaintContext& c) {
    cairo_t* cr = c.cr;
    ridge(cr, 0, c.width, c.height, {120, 100, 130, 110, 125}, outlined(Colour::hex(0x2a6a42), 6));
    for (int i = 0; i < 24; ++i) {
        double x = i * 47.0, y = 110 + (i % 3) * 6.0;
        content::polygon(cr, {{x, y + 20}, {x + 10, y - 16}, {x + 20, y + 20}}, content::flat(Colour::hex(0x3a8a52), 3));
    }
    // Bench, bin and a spare ball.
    content::roundedRect(cr, 60, 160, 280, 26, 8, outlined(Colour::hex(0xb06a3a), 5));
    content::roundedRect(cr, 60, 196, 280, 26, 8, outlined(Colour::hex(0xb06a3a), 5));
    content::roundedRect(cr, 80, 186, 20, 110, 4, outlined(Colour::hex(0x3a3a4a), 5));
    content::roundedRect(cr, 300, 186, 20, 110, 4, outlined(Colour::hex(0x3a3a4a), 5));
    content::roundedRect(cr, 820, 140, 120, 170, 14, outlined(Colour::hex(0x3f8a5a), 6));
    for (int i = 0; i < 3; ++i) content::line(cr, {850.0 + i * 30, 160}, {850.0 + i * 30, 290}, 4, Colour::hex(0x2a6a42));
    content::ellipse(cr, 880, 140, 66, 16, outlined(Colour::hex(0x4f9a6a), 5));
    content::circle(cr, 560, 230, 55, outlined(kPaint, 6));
    content::arc(cr, 560, 230, 55, -1.3, 1.3, 4, kOutline);
    content::line(cr, {505, 230}, {615, 230}, 4, kOutline);
    content::line(cr, {560, 175}, {560, 285}, 4, kOutline);
}

}  // namespace

StageArt courtStage() {
    StageArt s;
    s.index = 3;
    s.theme = "basket";
    s.background = background;
    s.scenery = {
        {"horizon", ElementKind::backdrop, 1080, 760, 0, 0.13, "Default", 1, 1, FrameNaming::plain,
         "city skyline, park trees, fence and street lamp (three-layer backdrop)", skyline},
        {"brumeR", ElementKind::single, 1200, 200, 0, 0.18, "Default", 2, 1, FrameNaming::plain,
         "drift left 0.002, second copy at x = W", [](const PaintContext& c) { mist(c, 0.22, 1.0); }},
        {"Chouette", ElementKind::frames, 260, 240, 0.33, 0.62, "Default", 3, 8, FrameNaming::plain,
         "owl on the street lamp, turning its head and blinking",
         [](const PaintContext& c) { critters::owl(c.cr, {c.width / 2.0, c.height - 24.0}, c.phase()); }},
        {"Lapin", ElementKind::frames, 220, 200, 0.12, -0.19, "Default", 4, 10, FrameNaming::plain,
         "rabbit hopping on the grass",
         [](const PaintContext& c) { critters::rabbit(c.cr, {c.width / 2.0 - 10, c.height - 26.0}, c.phase(), 0.9, false); }},
        {"Lapereau", ElementKind::frames, 200, 170, -0.12, -0.2, "Default", 4, 10, FrameNaming::plain,
         "baby rabbit nibbling a carrot",
         [](const PaintContext& c) { critters::rabbit(c.cr, {c.width / 2.0 - 20, c.height - 24.0}, c.phase(), 0.62, true); }},
        {"brumeL", ElementKind::single, 1200, 240, 0, -0.14, "Default", 5, 1, FrameNaming::plain,
         "drift left 0.001, second copy at x = W", [](const PaintContext& c) { mist(c, 0.28, 2.0); }},
        {"avantPlan", ElementKind::backdrop, 1080, 560, 0, -0.86, "AvantPlan1", 0, 1, FrameNaming::plain,
         "grass, bench, bin and a ball in front (three-layer backdrop)", foreground},
    };
    s.hoop = {kPaint, Colour::hex(0xb8601a), Colour::hex(0xe8eef8), Colour::hex(0xffffff), Colour::hex(0xe8333f),
              Colour::hex(0x5a6278), Colour::hex(0xffffff), HoopStyle::Net::nylon, "square"};
    return s;
}

}  // namespace world
