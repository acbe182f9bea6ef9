#include "world/effect_pictures.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/drawing.h"
#include "world/picture_folder.h"
#include "world/stage_art.h"

namespace world {

using content::Canvas;
using content::kOutline;

namespace {

const Colour kGold = Colour::hex(0xffc82a);
const Colour kGoldDark = Colour::hex(0xd8901a);
const Colour kBlood = Colour::hex(0xc8102a);

void writeCoins(const std::filesystem::path& root) {
    // Each frame is an eighth of a turn and both faces look alike, so the picture repeats every
    // half turn (four frames): the 8-frame kill coin and the 12-frame shower coin both loop.
    PictureFolder out(root, "Coins");
    for (int i = 0; i < 12; ++i) {
        Canvas c(100, 100);
        paintCoin(c.cr(), 50, 50, 40, i / 8.0);
        out.save(std::to_string(i), c);
    }
    out.finish();
}

// Confetti pieces of the new-best shower: ribbons, squares, dots, stars, triangles and curls in
// reds, oranges, golds and a green. The shower tints every piece (0.92, 1, 0), which keeps those
// and turns blues black and whites yellow-green, so the faces' stripes and shine are drawn darker
// or barely lighter rather than white. Each has an outline so it reads over the dimmed screen;
// drawn at kConfettiScale times the sizes below, so a piece is a good finger-width on a phone.
constexpr double kConfettiScale = 1.8;

Canvas confettiCanvas(int width, int height) {
    Canvas k(static_cast<int>(std::lround(width * kConfettiScale)), static_cast<int>(std::lround(height * kConfettiScale)));
    cairo_scale(k.cr(), kConfettiScale, kConfettiScale);
    return k;
}

void writeConfetti(const std::filesystem::path& root) {
    PictureFolder out(root, "Cotillon");
    const Colour colours[] = {Colour::hex(0xff2a2a), Colour::hex(0xff7a10), Colour::hex(0xffd000),
                              Colour::hex(0x1ec83c), Colour::hex(0xffab00), Colour::hex(0xe0103a)};
    const auto style = [](const Colour& c) { return content::Style{c, 2.5, kOutline, 0.25, 0}; };
    int n = 0;
    for (const Colour& c : colours) {
        {
            Canvas k = confettiCanvas(34, 16);  // a ribbon
            content::roundedRect(k.cr(), 2, 2, 30, 12, 2, style(c));
            content::line(k.cr(), {6, 6}, {28, 6}, 2, c.shade(0.3));
            out.save(std::to_string(n++), k);
        }
        {
            Canvas k = confettiCanvas(22, 22);  // a square
            content::roundedRect(k.cr(), 2, 2, 18, 18, 3, style(c));
            out.save(std::to_string(n++), k);
        }
        {
            Canvas k = confettiCanvas(22, 22);  // a dot
            content::circle(k.cr(), 11, 11, 8.5, style(c));
            content::circle(k.cr(), 8, 8, 2.5, content::flat(c.lighter(0.3), 0));
            out.save(std::to_string(n++), k);
        }
        {
            Canvas k = confettiCanvas(28, 28);  // a star
            std::vector<Point> star;
            for (int i = 0; i < 10; ++i) {
                const double r = i % 2 == 0 ? 12.5 : 5.5, t = M_PI * i / 5 - M_PI / 2;
                star.push_back({14 + r * std::cos(t), 14.5 + r * std::sin(t)});
            }
            content::polygon(k.cr(), star, style(c));
            out.save(std::to_string(n++), k);
        }
        {
            Canvas k = confettiCanvas(24, 22);  // a triangle
            content::polygon(k.cr(), {{12, 2.5}, {21.5, 19.5}, {2.5, 19.5}}, style(c));
            out.save(std::to_string(n++), k);
        }
        {
            Canvas k = confettiCanvas(36, 18);  // a curl of streamer
            content::polyline(k.cr(), {{3, 9}, {9, 3}, {15, 9}, {21, 15}, {27, 9}, {33, 3}}, 7.5, kOutline);
            content::polyline(k.cr(), {{3, 9}, {9, 3}, {15, 9}, {21, 15}, {27, 9}, {33, 3}}, 3.5, c);
            out.save(std::to_string(n++), k);
        }
    }
    out.finish();
}

void writeBlood(const std::filesystem::path& root) {
    PictureFolder out(root, "Sang");
    const Colour dark = kBlood.shade(0.3);
    {
        Canvas c(48, 60);
        content::drawShape(c.cr(), content::Style{kBlood, 4, kOutline, 0.2, 0}, [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 24, 6);
            cairo_curve_to(k, 30, 20, 42, 30, 42, 40);
            cairo_curve_to(k, 42, 50, 34, 56, 24, 56);
            cairo_curve_to(k, 14, 56, 6, 50, 6, 40);
            cairo_curve_to(k, 6, 30, 18, 20, 24, 6);
            cairo_close_path(k);
        });
        content::ellipse(c.cr(), 17, 38, 4, 6, content::flat(Colour::hex(0xff8a8a), 0));
        out.save("0", c);
    }
    {
        Canvas c(56, 48);
        content::smoothShape(c.cr(), {{8, 24}, {20, 8}, {38, 10}, {50, 22}, {40, 40}, {22, 42}},
                             content::Style{kBlood, 4, kOutline, 0.2, 0});
        content::circle(c.cr(), 48, 40, 5, content::flat(dark, 3));
        content::ellipse(c.cr(), 20, 20, 5, 4, content::flat(Colour::hex(0xff8a8a), 0));
        out.save("1", c);
    }
    const content::Style wet{kBlood, 4, kOutline, 0.15, 0};
    const Colour shine = Colour::hex(0xff8a8a);
    {
        // The splat left on the ground: flat, wide, with a few droplets.
        Canvas c(120, 48);
        std::vector<Point> splat;
        for (int k = 0; k < 14; ++k) {
            double a = k * M_PI / 7;
            double r = (k % 2 == 0) ? 1.0 : 0.7;
            splat.push_back({60 + std::cos(a) * 48 * r, 26 + std::sin(a) * 14 * r});
        }
        content::smoothShape(c.cr(), splat, wet);
        content::circle(c.cr(), 12, 30, 5, content::flat(kBlood, 3));
        content::circle(c.cr(), 110, 22, 4, content::flat(kBlood, 3));
        content::ellipse(c.cr(), 52, 22, 12, 4, content::flat(shine, 0));
        out.save("2", c);
    }
    {
        // A small round puddle with droplets flung to one side.
        Canvas c(96, 40);
        content::ellipse(c.cr(), 36, 22, 28, 12, wet);
        for (Point d : {Point{70, 18}, Point{82, 24}, Point{88, 14}})
            content::circle(c.cr(), d.x, d.y, d.x > 80 ? 3.5 : 5, content::flat(kBlood, 3));
        content::ellipse(c.cr(), 30, 18, 9, 3, content::flat(shine, 0));
        out.save("3", c);
    }
    {
        // A smear: the drop skidded along the ground and left a tapering trail.
        Canvas c(150, 40);
        content::smoothShape(c.cr(), {{10, 22}, {40, 16}, {92, 12}, {132, 14}, {142, 22}, {130, 30}, {88, 28}, {40, 26}}, wet);
        content::circle(c.cr(), 136, 22, 3, content::flat(shine, 0));
        content::ellipse(c.cr(), 96, 17, 16, 3, content::flat(shine, 0));
        out.save("4", c);
    }
    {
        // A star burst: the drop landed hard and threw spikes all round.
        Canvas c(116, 56);
        std::vector<Point> burst;
        const double reach[] = {1.0, 0.55, 0.85, 0.5, 1.1, 0.6, 0.8, 0.5, 0.95, 0.55, 0.75, 0.5};
        for (int k = 0; k < 12; ++k) {
            double a = k * M_PI / 6;
            burst.push_back({58 + std::cos(a) * 50 * reach[k], 28 + std::sin(a) * 20 * reach[k]});
        }
        content::polygon(c.cr(), burst, wet);
        content::ellipse(c.cr(), 58, 28, 22, 10, content::flat(kBlood.shade(0.12), 0));
        content::circle(c.cr(), 8, 12, 4, content::flat(kBlood, 3));
        content::ellipse(c.cr(), 50, 24, 9, 3, content::flat(shine, 0));
        out.save("5", c);
    }
    out.finish();
}

void writeBumps(const std::filesystem::path& root) {
    PictureFolder out(root, "Bumps");
    // Five pips for the five levels above the first; picture n has n of them lit.
    for (int lit = 0; lit <= 5; ++lit) {
        Canvas c(330, 80);
        cairo_t* cr = c.cr();
        content::roundedRect(cr, 4, 8, 322, 64, 32, content::flat(Colour::hex(0x2a2040), 6));
        for (int i = 0; i < 5; ++i) {
            double x = 40 + i * 62.0;
            bool on = i < lit;
            content::circle(cr, x, 40, 22, content::Style{on ? Colour::hex(0x5bd35b) : Colour::hex(0x5a5070), 5, kOutline,
                                                          on ? 0.2 : 0.0, 0});
            if (on) content::circle(cr, x - 7, 33, 6, content::flat(Colour::hex(0xd8ffc8), 0));
        }
        out.save(std::to_string(lit), c);
    }
    out.finish();
}

}  // namespace

void paintCoin(cairo_t* cr, double cx, double cy, double r, double turn) {
    double a = turn * 2 * M_PI;
    double w = std::fabs(std::cos(a));
    double edge = r * 0.16 * std::fabs(std::sin(a));
    double side = std::sin(2 * a) >= 0 ? 1.0 : -1.0;  // which side the rim shows on
    // The rim seen edge-on thickens as the face narrows; it shows on the side turning away.
    double fx = cx - side * edge * 0.5;
    if (edge > 0.5 && w > 0.06) {
        double rx = fx + side * edge;
        paint::unionShape(cr, content::Style{kGoldDark, 5, kOutline, 0, 0}, [&](cairo_t* k) {
            content::pathEllipse(k, rx, cy, r * w, r);
            cairo_rectangle(k, std::min(fx, rx), cy - r, std::fabs(rx - fx), 2 * r);
        });
    }
    if (w > 0.06) {
        content::ellipse(cr, fx, cy, r * w, r, content::Style{kGold, 5, kOutline, 0.15, 0});
        content::ellipse(cr, fx, cy, r * w * 0.74, r * 0.74, content::flat(kGold.lighter(0.12), 3.5));
        // A star stamped on both faces.
        std::vector<Point> star;
        for (int k = 0; k < 10; ++k) {
            double rr = (k % 2 == 0) ? r * 0.48 : r * 0.2;
            double t = M_PI * k / 5 - M_PI / 2;
            star.push_back({fx + rr * std::cos(t) * w, cy + rr * std::sin(t)});
        }
        content::polygon(cr, star, content::flat(kGoldDark, 3));
        content::ellipse(cr, fx - r * w * 0.4, cy - r * 0.45, std::max(2.0, r * w * 0.14), r * 0.2,
                         content::flat(Colour::hex(0xfff6c0), 0));
    } else {
        content::roundedRect(cr, cx - edge * 0.5 - 3, cy - r, edge + 6, r * 2, 4, content::Style{kGoldDark, 5, kOutline, 0, 0});
        content::line(cr, {cx, cy - r + 8}, {cx, cy + r - 8}, 3, Colour::hex(0xfff6c0));
    }
}

void addEffectTasks(TaskRunner& runner, const std::filesystem::path& root) {
    runner.add("Coins", [=] { writeCoins(root); });
    runner.add("Sang", [=] { writeBlood(root); });
    runner.add("Bumps", [=] { writeBumps(root); });
    runner.add("Cotillon", [=] { writeConfetti(root); });
}

}  // namespace world
