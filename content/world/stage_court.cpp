// Stage 3, basket: a streetball court in a city park at night — skyline, street lamps, mist,
// an owl on a lamp and two rabbits on the grass.
#include <cmath>

#include "world/critters.h"
#include "world/stage_art.h"
#include "world/stage_ground.h"

namespace world {

using namespace paint;
using content::kOutline;

namespace {

const Colour kLine = Colour::hex(0xf2f2f2);
const Colour kPaint = Colour::hex(0xf08a24);
const Colour kWindow = Colour::hex(0xffe07a);

// The court floor seen from the stands: far sideline just behind the walkers, near one at the
// bottom of a tall screen. Court lengths are in far-edge units (0.075 a metre), depths in v.
ground::Floor courtFloor() {
    ground::Floor f;
    f.farY = -0.25;
    return f;
}
constexpr double kMetre = 0.075;
constexpr double kFarSide = 0.05, kNearSide = 0.85, kMid = 0.45;
constexpr double kDepthPerMetre = (kNearSide - kFarSide) / 15.0;
constexpr double kDepthPerUnit = kDepthPerMetre / kMetre;
// The basket's spot on the floor sits straight under the rim.
double basketU() { return kHoopX / courtFloor().scale(kMid); }
double baselineU() { return basketU() - 1.575 * kMetre; }

void nightSky(const PaintContext& c, double horizon) {
    cairo_t* cr = c.cr;
    ground::skyGradient(cr, 0, 0, c.width, horizon,
                        {Colour::hex(0x0c1030), Colour::hex(0x161c48), Colour::hex(0x222a62), Colour::hex(0x3a3f86),
                         Colour::hex(0x5a4a92)});
    // The city's glow on the horizon, and a few thin clouds high up, clear of the score.
    glow(cr, X(0.05), horizon, 520, Colour::hex(0x8a6ab8), 0.35);
    for (int i = 0; i < 70; ++i) {
        double x = std::fmod(i * 211.0 + 17, c.width), y = std::fmod(i * 137.0 + 29, Y(0.15));
        const bool big = i % 7 == 0;
        star(cr, x, y, big ? 8 : 3 + (i % 3) * 1.5, Colour::hex(big ? 0xfffbe0 : 0xfff6c0, big ? 1.0 : 0.8), 0.0, 4);
    }
    for (Point p : {Point{X(-0.3), Y(0.52)}, Point{X(0.38), Y(0.95)}, Point{X(0.32), Y(0.4)}}) {
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, 1.0, 0.45);
        cloud(cr, 0, 0, 300, Colour::hex(0x2e3672), 0);
        cairo_restore(cr);
    }
    // The moon sits in the sky's left corner: left of the logo on the tallest screens, between the
    // pause button and the "+N" text in play.
    const double mx = -0.41, my = 0.655, r = 0.048;
    glow(cr, X(mx), Y(my), 2 * r * kPpu, Colour::hex(0xfff3c4), 0.3);
    content::circle(cr, X(mx), Y(my), r * kPpu, outlined(Colour::hex(0xfff3c4), 6));
    content::circle(cr, X(mx - 0.018), Y(my + 0.012), 9, content::flat(Colour::hex(0xe8d89a), 0));
    content::circle(cr, X(mx + 0.018), Y(my - 0.024), 13, content::flat(Colour::hex(0xe8d89a), 0));
    content::circle(cr, X(mx + 0.03), Y(my + 0.024), 6, content::flat(Colour::hex(0xe8d89a), 0));
}

// Asphalt round the court: worn, cracked and speckled, lit by the street lamp.
void asphalt(const PaintContext& c, const ground::Floor& f, double top) {
    cairo_t* cr = c.cr;
    ground::skyGradient(cr, 0, top, c.width, c.height - top, {Colour::hex(0x3c4662), Colour::hex(0x343d58)});
    ground::scatter(f, 260, -0.9, 0.9, 0.0, 1.0, 3.0, [&](Point at, double size, int i) {
        content::ellipse(cr, at.x, at.y, 3.5 * size, 1.8 * size,
                         content::flat(i % 3 ? Colour::hex(0x4e5a7a, 0.7) : Colour::hex(0x262c40, 0.7), 0));
    });
}

void courtPaint(const PaintContext& c, const ground::Floor& f) {
    cairo_t* cr = c.cr;
    const double bu = baselineU(), hu = basketU();
    const double farEnd = 1.2;  // past the right edge of every screen
    const Colour court = Colour::hex(0x2f62a0), zone = Colour::hex(0x3a74b4);
    ground::shape(cr, f, {{bu, kFarSide}, {farEnd, kFarSide}, {farEnd, kNearSide}, {bu, kNearSide}}, content::flat(court, 0));
    // Inside the three-point line a lighter blue, the key in orange: the painted areas of the half court.
    const double r3 = 6.75 * kMetre, corner = 0.9 * kDepthPerMetre;
    const double a3 = std::asin((kMid - kFarSide - corner) / (r3 * kDepthPerUnit));
    std::vector<Point> arcZone{{bu, kFarSide + corner}};
    for (int i = 0; i <= 40; ++i) {
        const double a = -a3 + 2 * a3 * i / 40;
        arcZone.push_back({hu + r3 * std::cos(a), kMid + r3 * kDepthPerUnit * std::sin(a)});
    }
    arcZone.push_back({bu, kNearSide - corner});
    ground::shape(cr, f, arcZone, content::flat(zone, 0));
    const double laneHalf = 2.45 * kDepthPerMetre, ftU = bu + 5.8 * kMetre;
    ground::shape(cr, f, {{bu, kMid - laneHalf}, {ftU, kMid - laneHalf}, {ftU, kMid + laneHalf}, {bu, kMid + laneHalf}},
                  content::flat(kPaint, 0));
    // Scuffs of rubber and worn paint.
    ground::scatter(f, 70, bu + 0.05, 0.9, kFarSide + 0.02, kNearSide - 0.02, 7.0, [&](Point at, double size, int i) {
        content::ellipse(cr, at.x, at.y, (10 + i % 4 * 6) * size, 2.5 * size, content::flat(Colour::hex(0x1e3050, 0.35), 0));
    });
    // The lines, thicker nearer the viewer.
    auto w = [&](double v) { return 7 * f.scale(v); };
    ground::line(cr, f, bu, kFarSide, farEnd, kFarSide, w(kFarSide), kLine);
    ground::line(cr, f, bu, kNearSide, farEnd, kNearSide, w(kNearSide), kLine);
    ground::line(cr, f, bu, kFarSide, bu, kNearSide, w(kMid), kLine);
    ground::line(cr, f, bu, kMid - laneHalf, ftU, kMid - laneHalf, w(kMid), kLine);
    ground::line(cr, f, bu, kMid + laneHalf, ftU, kMid + laneHalf, w(kMid), kLine);
    ground::line(cr, f, ftU, kMid - laneHalf, ftU, kMid + laneHalf, w(kMid), kLine);
    ground::arc(cr, f, ftU, kMid, 1.8 * kMetre, kDepthPerUnit, -M_PI / 2, M_PI / 2, w(kMid), kLine);
    ground::arc(cr, f, hu, kMid, r3, kDepthPerUnit, -a3, a3, w(kMid), kLine);
    ground::line(cr, f, bu, kFarSide + corner, hu + r3 * std::cos(a3), kFarSide + corner, w(kFarSide), kLine);
    ground::line(cr, f, bu, kNearSide - corner, hu + r3 * std::cos(a3), kNearSide - corner, w(kNearSide), kLine);
    // Small marks along the lane and the basket's spot under the rim.
    for (double m : {1.75, 2.85, 3.95})
        for (double side : {-1.0, 1.0})
            ground::line(cr, f, bu + m * kMetre, kMid + side * laneHalf, bu + m * kMetre, kMid + side * (laneHalf + 0.02),
                         w(kMid), kLine);
    ground::arc(cr, f, hu, kMid, 1.25 * kMetre, kDepthPerUnit, -M_PI / 2, M_PI / 2, w(kMid) * 0.8, kLine);
}


void background(const PaintContext& c) {
    cairo_t* cr = c.cr;
    const double horizon = Y(-0.18);
    nightSky(c, horizon);
    // Grass strip behind the court, then the court itself.
    ground::skyGradient(cr, 0, horizon, c.width, Y(-0.25) - horizon, {Colour::hex(0x2a6a42), Colour::hex(0x2f7a4a)});
    const double courtTop = Y(-0.25);
    const ground::Floor f = courtFloor();
    asphalt(c, f, courtTop);
    courtPaint(c, f);
    content::line(cr, {0, courtTop}, {double(c.width), courtTop}, 6, kOutline);
    // The street lamp's pool of light on the court, and the walkers' shadow line.
    cairo_save(cr);
    cairo_translate(cr, X(0.3), Y(-0.42));
    cairo_scale(cr, 1.0, 0.28);
    glow(cr, 0, 0, 330, Colour::hex(0xfff0a0), 0.28);
    cairo_restore(cr);
    ground::laneShadow(cr, c.width, Y(kGroundY) + 6, 34, 0.3);
    ground::bottomShade(cr, c.width, c.height, Y(-0.62), 0.45);
}

// The hoop's pole: up from the court in front of the fence to the back of the board, left of the
// rim and clear of the screen's edge.
template <typename ToPixel>
void hoopPole(cairo_t* cr, ToPixel y) {
    const Colour steel = Colour::hex(0x5a6278);
    const double x = X(-0.445), w = 0.032 * kPpu;
    content::roundedRect(cr, x - w / 2, y(0.3), w, y(-0.21) - y(0.3), 6, outlined(steel, 6));
    content::roundedRect(cr, x - w * 0.75, y(-0.13), w * 1.5, y(-0.21) - y(-0.13), 8, outlined(Colour::hex(0xe8333f), 5));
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
    // A low park lamp on the right where the owl perches: the owl stays under the "+N" badge and the
    // coin counter on every screen shape.
    double lx = 980, arm = 0.12;
    content::roundedRect(cr, lx - 10, y(arm), 20, ground - y(arm), 6, outlined(Colour::hex(0x5a6278), 5));
    content::line(cr, {lx, y(arm)}, {lx - 130, y(arm)}, 12 + 10, kOutline);
    content::line(cr, {lx, y(arm)}, {lx - 130, y(arm)}, 12, Colour::hex(0x5a6278));
    glow(cr, lx - 130, y(arm - 0.04), 120, Colour::hex(0xfff0a0), 0.6);
    content::polygon(cr, {{lx - 160, y(arm - 0.02)}, {lx - 100, y(arm - 0.02)}, {lx - 110, y(arm - 0.05)}, {lx - 150, y(arm - 0.05)}},
                     outlined(Colour::hex(0xfff6c0), 4));
    hoopPole(cr, y);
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

// Courtside, in front: the kerb and grass along the near sideline, a ball rack, a bench with a
// towel and a bottle, a spare ball and a cone. The canvas top is world y -0.6.
void foreground(const PaintContext& c) {
    cairo_t* cr = c.cr;
    auto y = [](double wy) { return (-0.6 - wy) * kPpu; };
    const double kerb = y(-0.93);
    content::roundedRect(cr, -20, kerb, c.width + 40, 26, 6, outlined(Colour::hex(0x9aa2b8), 5));
    ground::skyGradient(cr, 0, kerb + 26, c.width, c.height - kerb - 26, {Colour::hex(0x2f7a4a), Colour::hex(0x24603a)});
    for (int i = 0; i < 80; ++i) {
        const double x = i * 14.0 + (i % 3) * 5, yy = kerb + 50 + (i * 37 % 170);
        content::polygon(cr, {{x, yy + 18}, {x + 8, yy - 14}, {x + 16, yy + 18}}, content::flat(Colour::hex(i % 2 ? 0x4a9a62 : 0x1f5030), 0));
    }
    for (int i = 0; i < 12; ++i) {
        const double x = 40 + i * 92.0, yy = kerb + 90 + (i * 53 % 130);
        for (int k = 0; k < 5; ++k)
            content::circle(cr, x + 8 * std::cos(k * 1.2566), yy + 8 * std::sin(k * 1.2566), 6, content::flat(Colour::hex(0xfff6e0), 2));
        content::circle(cr, x, yy, 5, content::flat(Colour::hex(0xffd23d), 0));
    }
    // Ball rack on the left.
    const Colour frame = Colour::hex(0x3a3a4a);
    content::roundedRect(cr, 40, y(-0.8), 16, y(-0.98) - y(-0.8), 4, outlined(frame, 5));
    content::roundedRect(cr, 300, y(-0.8), 16, y(-0.98) - y(-0.8), 4, outlined(frame, 5));
    for (int row = 0; row < 2; ++row) {
        const double ry = y(-0.84 - row * 0.075);
        for (int k = 0; k < 4; ++k) {
            const double bx = 86 + k * 62.0 + row * 10;
            content::circle(cr, bx, ry - 30, 30, outlined(kPaint, 5));
            content::line(cr, {bx - 30, ry - 30}, {bx + 30, ry - 30}, 3.5, kOutline);
            content::arc(cr, bx, ry - 30, 30, -1.2, 1.2, 3.5, kOutline);
        }
        content::roundedRect(cr, 30, ry, 296, 14, 5, outlined(Colour::hex(0x5a6278), 5));
    }
    // A cone and a spare ball on the court.
    content::polygon(cr, {{470, y(-0.8)}, {500, y(-0.72)}, {530, y(-0.8)}}, outlined(Colour::hex(0xff7a2a), 5));
    content::line(cr, {483, y(-0.765)}, {517, y(-0.765)}, 7, Colour::hex(0xffffff));
    content::roundedRect(cr, 452, y(-0.81), 96, 14, 4, outlined(Colour::hex(0xff7a2a), 4));
    content::circle(cr, 620, y(-0.855), 36, outlined(kPaint, 5));
    content::arc(cr, 620, y(-0.855), 36, -1.3, 1.3, 4, kOutline);
    content::line(cr, {584, y(-0.855)}, {656, y(-0.855)}, 4, kOutline);
    // Bench with a towel and a water bottle on the right.
    const Colour wood = Colour::hex(0xb06a3a);
    content::roundedRect(cr, 760, y(-0.86), 24, y(-1.0) - y(-0.86), 4, outlined(frame, 5));
    content::roundedRect(cr, 1010, y(-0.86), 24, y(-1.0) - y(-0.86), 4, outlined(frame, 5));
    content::roundedRect(cr, 730, y(-0.8), 340, 24, 8, outlined(wood, 5));
    content::roundedRect(cr, 730, y(-0.845), 340, 28, 8, outlined(wood, 5));
    content::roundedRect(cr, 800, y(-0.845) - 12, 110, 44, 10, outlined(Colour::hex(0xe8eef8), 5));
    content::line(cr, {800, y(-0.845) + 4}, {910, y(-0.845) + 4}, 5, Colour::hex(0xe8333f));
    content::roundedRect(cr, 960, y(-0.845) - 74, 36, 74, 10, outlined(Colour::hex(0x6ac8f0, 0.9), 5));
    content::roundedRect(cr, 966, y(-0.845) - 90, 24, 18, 4, outlined(Colour::hex(0x3a3a4a), 4));
    ground::bottomShade(cr, c.width, c.height, y(-0.9), 0.4);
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
        {"Chouette", ElementKind::frames, 260, 240, 0.3, 0.22, "Default", 3, 8, FrameNaming::plain,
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
         "courtside: kerb, grass, ball rack, cone, ball and a bench (three-layer backdrop)", foreground},
    };
    s.hoop = {kPaint, Colour::hex(0xb8601a), Colour::hex(0xe8eef8), Colour::hex(0xffffff), Colour::hex(0xe8333f),
              Colour::hex(0x5a6278), Colour::hex(0xffffff), HoopStyle::Net::nylon, "square"};
    return s;
}

}  // namespace world
