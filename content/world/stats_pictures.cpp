/*
 * Paints the cards and icons of the upgrades screen and some round buttons for the options. A
 * single table pairs each picture's folder, name and size with its painter. Both the list of names
 * and the two writing jobs walk that table, so they cannot disagree about names. Each job keeps
 * just the entries of its own folder, giving every picture a fresh canvas.
 */
#include "world/stats_pictures.h"

#include <cmath>
#include <functional>

#include "common/drawing.h"
#include "world/picture_folder.h"
#include "world/ui_pictures.h"

namespace world {

using content::Colour;
using content::kOutline;
using content::Point;

namespace {

constexpr double kTau = 2.0 * M_PI;
const Colour kWhite = Colour::hex(0xffffff);
const Colour kGreenZombie = Colour::hex(0x8fd16a);
const Colour kSky = Colour::hex(0x3d8ef0);
const Colour kTeal = Colour::hex(0x1fbfb0);
const Colour kGrey = Colour::hex(0x8a8aa0);
const Colour kGold = Colour::hex(0xffd23d);
const Colour kNeonPink = Colour::hex(0xff3fd0);
const Colour kNeonCyan = Colour::hex(0x3ff4ff);

// One table row. The size is in pixels, and the painter gets it as doubles so that it can place
// things by fractions of w and h.
struct Picture {
    std::string folder, name;
    int width, height;
    std::function<void(cairo_t*, double w, double h)> paint;
};

// A card of the upgrades screen: a white face (tinted by the scene) on a darker lip.
void card(cairo_t* cr, double w, double h) {
    const double r = 56;
    // Lip and face have the same size, with the lip 12 px lower, so only its bottom edge shows
    // below the face. At a height of 320 the face ends at 298 and the lip at 310.
    content::roundedRect(cr, 10, 22, w - 20, h - 32, r, content::flat(Colour::hex(0xb9b4c8), 9));
    content::roundedRect(cr, 10, 10, w - 20, h - 32, r, content::flat(kWhite, 9));
    content::roundedRect(cr, 40, 26, w - 80, 16, 8, content::flat(kWhite.withAlpha(0.8), 0));
    // A square on the left whose side follows the height: 220 px on a 320 px card.
    content::roundedRect(cr, 38, 38, h - 100, h - 100, 44, content::flat(Colour::hex(0xe4e0ee), 0));
}

// The blinking frame around the selected card: a thick gold ring with corner sparkles.
void cardHighlight(cairo_t* cr, double w, double h) {
    // The ring is two strokes of the same path, 34 px dark under 20 px gold, which leaves 7 px of
    // outline on either side. Its outer edge lies 3 px inside the picture, so a thicker stroke or
    // smaller inset would soon be cut off.
    content::setColour(cr, kOutline);
    cairo_set_line_width(cr, 34);
    content::pathRoundedRect(cr, 20, 20, w - 40, h - 40, 66);
    cairo_stroke(cr);
    content::setColour(cr, kGold);
    cairo_set_line_width(cr, 20);
    // Has to be built again, since cairo_stroke clears the path.
    content::pathRoundedRect(cr, 20, 20, w - 40, h - 40, 66);
    cairo_stroke(cr);
    for (const Point p : {Point{40, 40}, Point{w - 40, 40}, Point{40, h - 40}, Point{w - 40, h - 40}}) {
        glyph(cr, [&](cairo_t* c) {
            std::vector<Point> star;
            for (int i = 0; i < 8; ++i) {
                // Eight points at radii of 26 and 9 by turns make a star with four tips.
                const double a = i * kTau / 8, rr = i % 2 ? 9 : 26;
                star.push_back({p.x + std::cos(a) * rr, p.y + std::sin(a) * rr});
            }
            content::pathPolygon(c, star);
        }, 5);
    }
}

// Dodge: the hero leaping clear of a zombie's grabbing hand, with speed lines.
void dodgeThis(cairo_t* cr, double w, double h) {
    content::circle(cr, w / 2, h / 2, w / 2 - 10, content::flat(kSky, 9));
    // Clips the arm to a circle 4 px smaller than the disc, so it is cut off at the ring instead
    // of spilling over it. The new path first drops anything left from earlier drawing.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w / 2 - 14, 0, kTau);
    cairo_clip(cr);
    // The hand reaching up from the bottom left, fingers spread.
    content::taper(cr, {w * 0.26, h * 1.02}, {w * 0.34, h * 0.7}, 30, 24, content::Style{kGreenZombie, 8});
    for (int f = 0; f < 3; ++f) {
        // The fingers point at -2.3, -1.8 and -1.3 radians. Straight up is about -1.57, so the
        // spread leans to the left.
        const double a = -2.3 + f * 0.5;
        const Point base{w * 0.34 + std::cos(a) * 12, h * 0.68 + std::sin(a) * 12};
        content::capsule(cr, base, {base.x + std::cos(a) * 40, base.y + std::sin(a) * 40}, 10,
                         content::Style{kGreenZombie, 7});
    }
    // Ends the clip before the runner, whose limbs are therefore not cut by the disc.
    cairo_restore(cr);
    // Speed lines behind the runner.
    for (int k = 0; k < 3; ++k) {
        const double y = h * (0.26 + k * 0.1);
        // The 22 px dark line under the 14 px white one leaves a 4 px outline.
        content::line(cr, {w * (0.14 + k * 0.03), y}, {w * (0.34 + k * 0.03), y}, 14 + 8, kOutline);
        content::line(cr, {w * (0.14 + k * 0.03), y}, {w * (0.34 + k * 0.03), y}, 14, kWhite);
    }
    // The runner in a leap: legs split, arms forward.
    const Colour skin = Colour::hex(0xf2c29a), shirt = Colour::hex(0xe8333f), trousers = Colour::hex(0x2b3a67);
    // The drawing order gives depth: the legs and the forward arm come before the shirt, which
    // covers where they join, and the other arm and the head come after it.
    content::capsule(cr, {w * 0.54, h * 0.52}, {w * 0.74, h * 0.6}, 15, content::Style{trousers, 7});
    content::capsule(cr, {w * 0.54, h * 0.52}, {w * 0.4, h * 0.6}, 15, content::Style{trousers, 7});
    content::capsule(cr, {w * 0.58, h * 0.36}, {w * 0.74, h * 0.3}, 11, content::Style{skin, 7});
    content::capsule(cr, {w * 0.6, h * 0.26}, {w * 0.54, h * 0.5}, 26, content::Style{shirt, 8});
    content::capsule(cr, {w * 0.56, h * 0.36}, {w * 0.42, h * 0.42}, 11, content::Style{skin, 7});
    content::circle(cr, w * 0.66, h * 0.17, w * 0.075, content::Style{skin, 8});
}

// Savior: a coin with a heart on it, held up by two helping hands.
void savior(cairo_t* cr, double w, double h) {
    content::circle(cr, w / 2, h / 2, w / 2 - 10, content::flat(kTeal, 9));
    // side takes just -1 and 1, mirroring the arm. Both are drawn before the coin so that it
    // covers their ends: at 300 px a hand ends about 82 px from the coin's centre, and the radii
    // are 75 and 26.
    for (int side = -1; side <= 1; side += 2) {
        const double x = w / 2 + side * w * 0.26;
        content::capsule(cr, {x, h * 0.9}, {w / 2 + side * w * 0.16, h * 0.66}, 26,
                         content::Style{Colour::hex(0xf2c29a), 8});
    }
    content::circle(cr, w / 2, h * 0.44, w * 0.25, content::Style{kGold, 9});
    content::circle(cr, w / 2, h * 0.44, w * 0.19, content::flat(Colour::hex(0xf5b82a), 5));
    glyph(cr, [&](cairo_t* c) {
        // Two mirrored curves run from the bottom tip to the notch and back. The start and end
        // points are the same, so the heart closes without an extra edge.
        const double cx = w / 2, cy = h * 0.45, s = w * 0.2;
        cairo_move_to(c, cx, cy + s * 0.45);
        cairo_curve_to(c, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
        cairo_curve_to(c, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
        cairo_close_path(c);
    }, 6);
}

// Party beast: a mirror ball in neon light with a crowd of zombie heads dancing under it.
void partyBeast(cairo_t* cr, double w, double h) {
    content::circle(cr, w / 2, h / 2, w / 2 - 10, content::flat(Colour::hex(0x5a1d9a), 9));
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w / 2 - 14, 0, kTau);
    cairo_clip(cr);
    for (int k = 0; k < 6; ++k) {
        // Six beams fan out 0.32 radians apart around the vertical. The flipped sign in sin(-a)
        // sends them down from the ball instead of up, and the middle ones end below the picture,
        // where the clip trims them.
        const double a = -M_PI / 2 + (k - 2.5) * 0.32;
        const Point tip{w / 2 + std::cos(a) * w, h * 0.3 + std::sin(-a) * h};
        content::polygon(cr, {{w / 2, h * 0.3}, {tip.x - 24, tip.y}, {tip.x + 24, tip.y}},
                         content::flat((k % 2 ? kNeonPink : kNeonCyan).withAlpha(0.35), 0));
    }
    for (int k = 0; k < 3; ++k) {
        // The middle head sits 0.05 of the height above the other two, as if caught in mid-dance.
        const double x = w * (0.28 + k * 0.22), y = h * (0.8 - (k % 2) * 0.05);
        content::circle(cr, x, y, w * 0.1, content::Style{kGreenZombie, 7});
        content::circle(cr, x - w * 0.035, y - h * 0.01, 6, content::flat(kOutline, 0));
        content::circle(cr, x + w * 0.035, y - h * 0.01, 6, content::flat(kOutline, 0));
    }
    cairo_restore(cr);
    // The cord is drawn before the ball, which hides its lower end.
    content::line(cr, {w / 2, 12}, {w / 2, h * 0.16}, 6, kOutline);
    content::circle(cr, w / 2, h * 0.3, w * 0.15, content::flat(Colour::hex(0xc8d0e0), 8));
    // The cosine shortens the lines away from the middle to suggest a round ball: half-lengths go
    // from 42 px in the centre to about 26 px at the outer rows, where the ball is about 31 px
    // wide on each side.
    for (int row = -2; row <= 2; ++row)
        content::line(cr, {w / 2 - w * 0.14 * std::cos(row * 0.45), h * 0.3 + row * w * 0.055},
                      {w / 2 + w * 0.14 * std::cos(row * 0.45), h * 0.3 + row * w * 0.055}, 3, Colour::hex(0x6a7290));
    content::circle(cr, w / 2 - w * 0.05, h * 0.25, 8, content::flat(kWhite, 0));
    // Draws the disc's ring again, over the beams' edge and the top of the cord.
    content::arc(cr, w / 2, h / 2, w / 2 - 10, 0, kTau, 9, kOutline);
}

// Fullscreen: four corner arrows pointing out (windowed, grey) or in a coloured face (full).
void cornerArrows(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 4; ++i) {
        // Runs through the corners top left, top right, bottom left, bottom right. Multiplying the
        // offsets by these signs mirrors one arrow shape four times, with its tip always pointing
        // outwards.
        const double sx = i % 2 ? 1 : -1, sy = i / 2 ? 1 : -1;
        const Point corner{cx + sx * s * 0.42, cy + sy * s * 0.42};
        glyph(cr, [&](cairo_t* c) {
            content::pathPolygon(c, {corner, {corner.x - sx * s * 0.34, corner.y}, {corner.x - sx * s * 0.22, corner.y - sy * s * 0.1},
                                     {corner.x - sx * s * 0.1, corner.y - sy * s * 0.1}, {corner.x - sx * s * 0.1, corner.y - sy * s * 0.22},
                                     {corner.x, corner.y - sy * s * 0.34}});
        }, 7);
    }
    glyph(cr, [&](cairo_t* c) { content::pathRoundedRect(c, cx - s * 0.2, cy - s * 0.14, s * 0.4, s * 0.28, s * 0.05); }, 7);
}

// Builds the table row for one button. The colour is captured by value because the painter runs
// after this call, when the reference may no longer be valid.
Picture fullscreenButton(const std::string& name, const Colour& face) {
    return {"Options", name, 220, 240, [face](cairo_t* cr, double w, double) {
                // The radius and both centre coordinates come from the width alone, so the extra
                // 20 px of a 220 by 240 picture stay below the face.
                const double r = w / 2 - 8;
                roundBody(cr, w / 2, w / 2, r, face);
                cornerArrows(cr, w / 2, w / 2, r);
            }};
}

// Privacy policy: a shield with a padlock.
void privacy(cairo_t* cr, double w, double) {
    const double r = w / 2 - 8, cx = w / 2, cy = w / 2;
    roundBody(cr, cx, cy, r, kTeal);
    glyph(cr, [&](cairo_t* c) {
        content::pathPolygon(c, {{cx, cy - r * 0.62}, {cx + r * 0.5, cy - r * 0.42}, {cx + r * 0.46, cy + r * 0.1},
                                 {cx, cy + r * 0.62}, {cx - r * 0.46, cy + r * 0.1}, {cx - r * 0.5, cy - r * 0.42}});
    });
    // From M_PI to kTau is the upper half of a circle, as rows grow downwards. The lock's body is
    // drawn next and covers the ends of this shackle.
    content::arc(cr, cx, cy - r * 0.06, r * 0.14, M_PI, kTau, 10, kOutline);
    content::roundedRect(cr, cx - r * 0.22, cy - r * 0.06, r * 0.44, r * 0.32, 8, content::flat(kTeal.shade(0.2), 6));
}

// A picture added here is picked up by the name list and, if its folder has a job in
// addStatsAndOptionsTasks, by the writing too.
std::vector<Picture> pictures() {
    return {
        {"Stats", "card", 960, 320, card},
        {"Stats", "cardHighlight", 1000, 440, cardHighlight},
        {"Stats", "dodgeThis", 300, 300, dodgeThis},
        {"Stats", "savior", 300, 300, savior},
        {"Stats", "partyBeast", 300, 300, partyBeast},
        fullscreenButton("fullscreenOn", Colour::hex(0x8a4fd8)),
        fullscreenButton("fullscreenOff", kGrey),
        {"Options", "privacy", 220, 240, privacy},
    };
}

// Goes through the whole table and skips other folders. finish is called once, after the last
// save.
void writeFolder(const std::filesystem::path& root, const std::string& folder) {
    PictureFolder out(root, folder);
    for (const Picture& p : pictures()) {
        if (p.folder != folder) continue;
        content::Canvas canvas(p.width, p.height);
        p.paint(canvas.cr(), p.width, p.height);
        out.save(p.name, canvas);
    }
    out.finish();
}

}  // namespace

// Names look like "Stats/card", without an extension and in table order.
std::vector<std::string> statsAndOptionsPictureNames() {
    std::vector<std::string> names;
    for (const Picture& p : pictures()) names.push_back(p.folder + "/" + p.name);
    return names;
}

// The folder names must match those in the table exactly; a new folder needs its own job here, or
// its pictures would be listed but not written.
void addStatsAndOptionsTasks(TaskRunner& runner, const std::filesystem::path& root) {
    runner.add("Stats", [=] { writeFolder(root, "Stats"); });
    runner.add("Options", [=] { writeFolder(root, "Options"); });
}

}  // namespace world
