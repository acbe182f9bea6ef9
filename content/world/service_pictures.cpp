/*
 * Paints the badges, panel, close button and banner saved under GameService/. One table,
 * pictures(), pairs a name and a size with a painting function; the task walks it, gives each
 * entry a fresh canvas and saves the result. servicePictureNames() reads the same table, so the
 * names it reports match the pictures written. The painters work from the size they are passed and
 * share only constant colours and texts.
 */
#include "world/service_pictures.h"

#include <cmath>
#include <functional>

#include "common/drawing.h"
#include "world/picture_folder.h"
#include "world/stage_art.h"
#include "world/walker_catalogue.h"
#include "world/walker_painter.h"

namespace world {

using content::Canvas;
using content::kOutline;

namespace {

const Colour kWhite = Colour::hex(0xffffff);
const Colour kGold = Colour::hex(0xffd23d);
const Colour kNight = Colour::hex(0x2a2040);
const Colour kRed = Colour::hex(0xe8333f);
// Bronze, silver and gold: the three steps of each family.
const Colour kTiers[3] = {Colour::hex(0xd98a4a), Colour::hex(0xc9d2e3), Colour::hex(0xffd23d)};
// The families: match score, baskets, zombies. The baskets' face is blue so the orange ball on it
// stands out.
const Colour kFamilies[3] = {Colour::hex(0xe8333f), Colour::hex(0x3d8be8), Colour::hex(0x4cc94c)};
// Three per family in tier order, indexed like the badges: entry 5 is the baskets' third step,
// 900.
const char* const kThresholds[9] = {"100", "300", "600", "100", "300", "900", "100", "300", "900"};

constexpr double kTau = 2.0 * M_PI;

void scoreIcon(cairo_t* cr, double cx, double cy, double s) { paint::star(cr, cx, cy, s * 0.5, kGold, 7); }

void basketIcon(cairo_t* cr, double cx, double cy, double s) {
    // A ball with its seams dropping into a rim, the net hanging under it.
    const double by = cy - s * 0.2, br = s * 0.24;
    content::circle(cr, cx, by, br, content::flat(Colour::hex(0xff8a2a), 6));
    content::line(cr, {cx - br, by}, {cx + br, by}, 4, kOutline);
    content::line(cr, {cx, by - br}, {cx, by + br}, 4, kOutline);
    // Each side seam belongs to a circle centred outside the ball, 1.2 br from its middle. With a
    // radius of 0.85 br it comes within 0.35 br of the middle, and stopping at 54 degrees either
    // way keeps its ends just inside the ball's edge.
    content::arc(cr, cx - br * 1.2, by, br * 0.85, -M_PI * 0.3, M_PI * 0.3, 4, kOutline);
    content::arc(cr, cx + br * 1.2, by, br * 0.85, M_PI * 0.7, M_PI * 1.3, 4, kOutline);
    for (int i = 0; i < 4; ++i) {
        // The strands start at -0.3s, -0.1s, 0.1s and 0.3s from cx and end at 0.6 of that offset,
        // so the net narrows: the outer ones go from 0.3s to 0.18s.
        const double x = cx - s * 0.3 + i * s * 0.2;
        content::line(cr, {x, cy + s * 0.08}, {cx + (x - cx) * 0.6, cy + s * 0.26}, 5, kWhite);
    }
    // The rim goes on last to cover the strands' upper ends, at cy + 0.08s, and the bottom of the
    // ball, at cy + 0.04s.
    content::roundedRect(cr, cx - s * 0.38, cy + s * 0.02, s * 0.76, s * 0.09, s * 0.045, content::flat(kRed, 6));
}

void zombieIcon(cairo_t* cr, double cx, double cy, double s) {
    // Borrows the walkers' own head, so a change to paintHead or to look 0 also shows on the
    // zombie badges.
    WalkerPainter::paintHead(cr, {cx, cy}, s * 0.42, plainZombieLook(0), HeadMode::dead, false, false);
}

// A medal: ribbon tails, a tier-coloured rim, the family's face, its icon and the threshold.
void badge(cairo_t* cr, double w, double h, int index) {
    // index must stay within 0 to 8, since it also picks from kThresholds. Index 5 gives family 1
    // (baskets) and tier 2 (gold).
    const int family = index / 3, tier = index % 3;
    const double cx = w / 2, cy = h * 0.46, r = w * 0.4;
    // The tails go down first: their upper corners lie within 0.86 r of the centre, so the rim
    // hides them. The second polygon mirrors this one around cx; change both together.
    content::polygon(cr, {{cx - r * 0.7, cy + r * 0.5}, {cx - r * 0.25, cy + r * 0.6}, {cx - r * 0.45, h - 10}, {cx - r * 0.62, h - 40}, {cx - r * 0.85, h - 18}},
                     content::flat(kFamilies[family].shade(0.2), 6));
    content::polygon(cr, {{cx + r * 0.7, cy + r * 0.5}, {cx + r * 0.25, cy + r * 0.6}, {cx + r * 0.45, h - 10}, {cx + r * 0.62, h - 40}, {cx + r * 0.85, h - 18}},
                     content::flat(kFamilies[family].shade(0.2), 6));
    std::vector<content::Point> rim;
    for (int k = 0; k < 48; ++k) {
        // Odd points lie on r and even ones on 0.93 r, which gives the rim 24 teeth. On a 300 px
        // wide badge that is 120 px against 111.6 px.
        const double a = k * kTau / 48, rr = k % 2 ? r : r * 0.93;
        rim.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    content::polygon(cr, rim, content::Style{kTiers[tier], 8, kOutline, 0.2, 0});
    // At 0.76 r the face leaves a tier-coloured ring at least 0.17 r wide, about 20 px on a 300 px
    // badge.
    content::circle(cr, cx, cy, r * 0.76, content::flat(kFamilies[family], 6));
    content::arc(cr, cx, cy, r * 0.64, M_PI * 1.1, M_PI * 1.45, r * 0.07, kWhite.withAlpha(0.5));
    const double s = r * 0.95;
    const std::function<void(cairo_t*, double, double, double)> icons[3] = {scoreIcon, basketIcon, zombieIcon};
    // Raised by 0.12 r to make room for the threshold plate, which is painted afterwards and
    // covers whatever of the icon reaches below cy + 0.34 r.
    icons[family](cr, cx, cy - r * 0.12, s);
    content::roundedRect(cr, cx - r * 0.52, cy + r * 0.34, r * 1.04, r * 0.38, r * 0.12, content::flat(kNight, 5));
    content::text(cr, kThresholds[index], cx, cy + r * 0.65, r * 0.36, kWhite, content::Align::centre, true, 0);
}

void lockedBadge(cairo_t* cr, double w, double h) {
    // Same centre and radius as in badge(), so both medals sit at the same place in their 300 by
    // 320 pictures.
    const double cx = w / 2, cy = h * 0.46, r = w * 0.4;
    content::circle(cr, cx, cy, r, content::flat(Colour::hex(0x5a5670), 8));
    content::circle(cr, cx, cy, r * 0.76, content::flat(Colour::hex(0x3c3850), 6));
    // A padlock.
    content::arc(cr, cx, cy - r * 0.12, r * 0.26, M_PI, kTau, r * 0.16, kOutline);
    // A thinner light arc over the dark one leaves 0.04 r of outline on each side. The body
    // painted next begins at the height where both arcs end.
    content::arc(cr, cx, cy - r * 0.12, r * 0.26, M_PI, kTau, r * 0.08, Colour::hex(0xb8b4c8));
    content::roundedRect(cr, cx - r * 0.4, cy - r * 0.12, r * 0.8, r * 0.6, r * 0.1, content::flat(Colour::hex(0xb8b4c8), 7));
    content::circle(cr, cx, cy + r * 0.14, r * 0.09, content::flat(kOutline, 0));
}

void panelPicture(cairo_t* cr, double w, double h) {
    content::roundedRect(cr, 8, 20, w - 16, h - 28, 64, content::flat(Colour::hex(0x000000, 0.3), 0));
    // The gold plate is as large as the shadow but 12 px higher, so the shadow shows only at the
    // foot. The dark plate after it is inset by 22 px on all four sides, leaving an even gold
    // border.
    content::roundedRect(cr, 8, 8, w - 16, h - 28, 64, content::Style{kGold, 10, kOutline, 0, 0});
    content::roundedRect(cr, 30, 30, w - 60, h - 72, 46, content::flat(kNight, 6));
    // Header band under the title.
    content::roundedRect(cr, 30, 30, w - 60, 150, 46, content::flat(Colour::hex(0x3c2e5c), 0));
    content::line(cr, {70, 180}, {w - 70, 180}, 5, kGold.withAlpha(0.6));
}

// The height is ignored: the button is laid out from the width alone, and its darker lower disc
// needs extra room below. At 220 px wide, r is 102 and that disc reaches down to about 221, within
// the 240 px height.
void closeButton(cairo_t* cr, double w, double) {
    const double c = w / 2, r = w / 2 - 8;
    content::circle(cr, c, c + r * 0.09, r, content::flat(kRed.shade(0.35), 8));
    content::circle(cr, c, c, r, content::flat(kRed, 8));
    const double d = r * 0.38;
    for (double sign : {-1.0, 1.0}) {
        content::line(cr, {c - d, c - sign * d}, {c + d, c + sign * d}, r * 0.36, kOutline);
        content::line(cr, {c - d, c - sign * d}, {c + d, c + sign * d}, r * 0.2, kWhite);
    }
}

void unlockBanner(cairo_t* cr, double w, double h) {
    // A corner radius of half the height turns each plate into a pill. At 170 px high the gold one
    // is 148 px with radius 74 and the dark one 120 px with radius 60, which leaves a 14 px gold
    // border.
    content::roundedRect(cr, 8, 14, w - 16, h - 22, (h - 22) / 2, content::flat(Colour::hex(0x000000, 0.3), 0));
    content::roundedRect(cr, 8, 8, w - 16, h - 22, (h - 22) / 2, content::Style{kGold, 8, kOutline, 0, 0});
    content::roundedRect(cr, 22, 22, w - 44, h - 50, (h - 50) / 2, content::flat(kNight, 0));
}

struct ServicePicture {
    std::string name;
    int width, height;
    std::function<void(cairo_t*, double, double)> paint;
};

std::vector<ServicePicture> pictures() {
    std::vector<ServicePicture> list;
    // i is captured by value because the painter is called after this loop has ended.
    for (int i = 0; i < 9; ++i)
        list.push_back({"achievement" + std::to_string(i), 300, 320, [i](cairo_t* cr, double w, double h) { badge(cr, w, h, i); }});
    list.push_back({"achievementLocked", 300, 320, lockedBadge});
    list.push_back({"servicePanel", 900, 1480, panelPicture});
    list.push_back({"buttonClose", 220, 240, closeButton});
    list.push_back({"achievementBanner", 640, 170, unlockBanner});
    return list;
}

}  // namespace

std::vector<std::string> servicePictureNames() {
    std::vector<std::string> names;
    for (const auto& p : pictures()) names.push_back(p.name);
    return names;
}

void addServicePictureTasks(TaskRunner& runner, const std::filesystem::path& root) {
    // The lambda copies root, so it does not depend on the caller's reference when the task runs.
    runner.add("GameService", [=] {
        PictureFolder out(root, "GameService");
        for (const auto& p : pictures()) {
            Canvas canvas(p.width, p.height);
            p.paint(canvas.cr(), p.width, p.height);
            out.save(p.name, canvas);
        }
    });
}

}  // namespace world
