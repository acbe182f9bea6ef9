/*
 * Paints one master picture with cairo and scales it down to each size in appIconSizes, all inside
 * a single task. Shapes are painted back to front, so the order of the calls decides what covers
 * what.
 */
#include "world/app_icon.h"

#include <cmath>
#include <string>

#include "common/drawing.h"
#include "world/picture_folder.h"
#include "world/walker_catalogue.h"
#include "world/walker_painter.h"

namespace world {

using content::Canvas;
using content::kOutline;

namespace {

// Much of the drawing uses fractions of this size, but line widths and several offsets are plain
// pixels, so a new value would change the proportions.
constexpr int kMaster = 512;

const Colour kNight = Colour::hex(0x3a2a66);
const Colour kDusk = Colour::hex(0x6a3f8f);
const Colour kFloor = Colour::hex(0xe39a4a);
const Colour kWhite = Colour::hex(0xffffff);
const Colour kRed = Colour::hex(0xe8333f);
const Colour kGold = Colour::hex(0xffd23d);

// A zombie's head flying up into a hoop over a court at dusk: the game in one picture.
void paintIcon(cairo_t* cr) {
    const double s = kMaster;
    // The tile: night sky, a dusk glow, the court's floor along the bottom.
    content::roundedRect(cr, 10, 10, s - 20, s - 20, 104, content::Style{kNight, 14, kOutline, 0, 0});
    // The glow and the floor reach past the tile, so they are clipped to a rounded area just
    // inside its edge. The restore lifts the clip again before the hoop and head are drawn.
    cairo_save(cr);
    content::pathRoundedRect(cr, 17, 17, s - 34, s - 34, 98);
    cairo_clip(cr);
    content::circle(cr, s * 0.3, s * 0.62, s * 0.42, content::flat(kDusk, 0));
    content::roundedRect(cr, -20, s * 0.78, s + 40, s * 0.4, 0, content::Style{kFloor, 10, kOutline, 0, 0});
    content::line(cr, {0, s * 0.86}, {s, s * 0.86}, 6, kFloor.shade(0.25));
    // Five dots in a zigzag: x runs from 60 to 448, y alternates between 50 and 90.
    for (int i = 0; i < 5; ++i) content::circle(cr, 60 + i * 97.0, 50 + (i % 2) * 40.0, 5, content::flat(kGold, 0));
    cairo_restore(cr);

    // The hoop, upper right: backboard, its red square, the rim and the net.
    content::roundedRect(cr, s * 0.56, s * 0.1, s * 0.34, s * 0.24, 14, content::Style{kWhite, 10, kOutline, 0, 0});
    content::roundedRect(cr, s * 0.66, s * 0.17, s * 0.14, s * 0.11, 4, content::Style{kWhite, 8, kRed, 0, 0});
    const double rimY = s * 0.35, rimL = s * 0.6, rimR = s * 0.86;
    // Five strings hang from the rim, their lower ends drawn in to 60% of the distance from its
    // middle at s * 0.73. The leftmost runs from x 307 to about 334.
    for (int i = 0; i < 5; ++i) {
        const double x = rimL + (rimR - rimL) * i / 4.0;
        content::line(cr, {x, rimY}, {s * 0.73 + (x - s * 0.73) * 0.6, rimY + s * 0.14}, 7, kWhite);
    }
    content::line(cr, {rimL + 12, rimY + s * 0.07}, {rimR - 12, rimY + s * 0.07}, 6, kWhite);
    // Drawn after the net so that the rim covers the strings' upper ends.
    content::roundedRect(cr, rimL - 10, rimY - 10, rimR - rimL + 20, 22, 11, content::flat(kRed, 8));

    // The head on its way, with the swing's streaks behind it.
    const content::Point head{s * 0.36, s * 0.56};
    // Three parallel streaks, offset by -44, 0 and 44, each rising 80 pixels to the right towards
    // the head, which is painted over them last.
    for (int i = 0; i < 3; ++i) {
        const double off = (i - 1) * 44.0;
        content::line(cr, {head.x - 150 + off * 0.3, head.y + 150 + off}, {head.x - 70 + off * 0.3, head.y + 70 + off}, 16,
                      kWhite.withAlpha(0.75));
    }
    WalkerPainter::paintHead(cr, head, s * 0.2, plainZombieLook(0), HeadMode::surprised, false, true);
}

}  // namespace

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256, 512};
    return sizes;
}

void addAppIconTasks(TaskRunner& runner, const std::filesystem::path& root) {
    runner.add("App", [=] {
        Canvas master(kMaster, kMaster);
        paintIcon(master.cr());
        PictureFolder out(root, "App");
        for (const int size : appIconSizes()) {
            Canvas icon(size, size);
            // Each size is scaled from the master rather than from the previous icon, so no blur
            // adds up; size 64 uses a factor of 0.125.
            icon.paint(master, 0, 0, static_cast<double>(size) / kMaster);
            out.save("icon" + std::to_string(size), icon);
        }
        out.finish();
    });
}

}  // namespace world
