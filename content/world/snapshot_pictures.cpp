/*
 * Draws the instant-photo pictures saved under Polaroid/ and assembles their contact sheet. Each
 * entry in pictures() holds a function that returns a finished canvas of its own size; the task
 * calls them in turn and saves the results. The sheet works from file paths instead of canvases,
 * so the task has to run before writeSnapshotSheet().
 */
#include "world/snapshot_pictures.h"

#include <cmath>
#include <functional>

#include "common/contact_sheet.h"
#include "common/drawing.h"
#include "world/picture_folder.h"

namespace world {

using content::Canvas;
using content::Colour;
using content::kOutline;

namespace {

constexpr double kTau = 2 * M_PI;
const Colour kPaper = Colour::hex(0xfffaf0);
const Colour kPaperShade = Colour::hex(0xe9e0cc);
const Colour kTape = Colour::hex(0xfff0a0, 0.85);
const Colour kWhite = Colour::hex(0xffffff);

// The card: 760 × 920 px, the photo window a 640 px square 60 px from the top and sides, the
// caption strip below it.
constexpr int kCardW = 760, kCardH = 920, kWindow = 640, kMargin = 60;

void tape(cairo_t* cr, double cx, double cy, double w, double h, double turn) {
    cairo_save(cr);
    // Moving the origin to the strip's centre makes it turn around (cx, cy). The corners are a few
    // pixels off a true rectangle, and the restore keeps the turn away from later drawing.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    content::polygon(cr, {{-w / 2, -h / 2}, {w / 2, -h / 2 + 4}, {w / 2 - 6, h / 2}, {-w / 2 + 4, h / 2 - 3}},
                     content::flat(kTape, 4));
    cairo_restore(cr);
}

Canvas card() {
    Canvas c(kCardW, kCardH);
    cairo_t* cr = c.cr();
    // The shadow has the paper's size, 730 by 880 px, shifted 6 px right and 18 px down. It ends
    // at 748 by 910, still inside the 760 by 920 canvas.
    content::roundedRect(cr, 18, 30, kCardW - 30, kCardH - 40, 16, content::flat(Colour::hex(0x000000, 0.28), 0));
    content::roundedRect(cr, 12, 12, kCardW - 30, kCardH - 40, 14, content::Style{kPaper, 9, kOutline, 0.05, 0});
    // The paper's grain: a faint shade in the caption strip.
    content::roundedRect(cr, 40, kMargin + kWindow + 24, kCardW - 86, kCardH - kWindow - kMargin - 100, 10,
                         content::flat(kPaperShade.withAlpha(0.45), 0));
    // With these constants the window is 640 + 12 - 18 = 634 px wide and spans 54 to 688 both
    // ways. The caption shade above starts at 60 + 640 + 24 = 724, clear of it.
    content::roundedRect(cr, kMargin - 6, kMargin - 6, kWindow + 12 - 18, kWindow + 12 - 18, 6,
                         content::flat(Colour::hex(0x2a2040), 6));
    // Last, because the tape lies across the paper's top edge at y = 12 and lets it show through.
    tape(cr, kCardW / 2.0 - 8, 22, 230, 58, -0.04);
    return c;
}

// Light rays from the centre with a soft bright core; `rays` and the colour tell the two apart.
Canvas glow(int rays, const Colour& colour) {
    Canvas c(900, 900);
    cairo_t* cr = c.cr();
    const double cx = 450, cy = 450;
    for (int i = 0; i < rays; ++i) {
        // A ray fills the first half of its slot and leaves the rest empty: 16 rays give slots of
        // 22.5 degrees with rays of 11.25. rays must be above zero for anything but the core to
        // appear.
        const double a0 = i * kTau / rays, a1 = a0 + kTau / rays / 2;
        // Full colour up to 40 px from the centre, then a fade to nothing at 450, the canvas edge,
        // so the rays show no cut ends.
        cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 40, cx, cy, 450);
        cairo_pattern_add_color_stop_rgba(fade, 0, colour.r, colour.g, colour.b, colour.a);
        cairo_pattern_add_color_stop_rgba(fade, 1, colour.r, colour.g, colour.b, 0);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * 450, cy + std::sin(a0) * 450);
        cairo_line_to(cr, cx + std::cos(a1) * 450, cy + std::sin(a1) * 450);
        cairo_close_path(cr);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        // Drops only this reference; cairo_set_source holds its own while the pattern is the
        // source.
        cairo_pattern_destroy(fade);
    }
    cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 300);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(core, 1, 1, 1, 1, 0);
    cairo_set_source(cr, core);
    // Paints the whole canvas, but the gradient is fully transparent from 300 px outwards, so only
    // the middle brightens.
    cairo_paint(cr);
    cairo_pattern_destroy(core);
    return c;
}

// A plain square the layout tints and stretches over the screen.
Canvas backdrop() {
    Canvas c(16, 16);
    // White, so that a multiplying tint gives exactly the tint's colour.
    content::setColour(c.cr(), kWhite);
    cairo_paint(c.cr());
    return c;
}

Canvas watchButton() {
    Canvas c(560, 200);
    cairo_t* cr = c.cr();
    const Colour green = Colour::hex(0x4cc35a);
    // The darker pill sits 16 px lower and ends at y = 194, inside the 200 px canvas; what the
    // green one leaves uncovered reads as the button's thickness. The radius of 85 is half the
    // height.
    content::roundedRect(cr, 8, 24, 544, 170, 85, content::flat(green.shade(0.35), 8));
    content::roundedRect(cr, 8, 8, 544, 170, 85, content::flat(green, 8));
    content::roundedRect(cr, 60, 28, 440, 24, 12, content::flat(kWhite.withAlpha(0.45), 0));
    // The video icon: a camera body and its lens, white on the button.
    content::roundedRect(cr, 64, 62, 76, 66, 12, content::flat(kWhite, 7));
    // Body, lens and the dark triangle are all centred on y = 95; move them together.
    content::polygon(cr, {{146, 86}, {176, 64}, {176, 126}, {146, 104}}, content::flat(kWhite, 7));
    content::polygon(cr, {{90, 78}, {116, 95}, {90, 112}}, content::flat(kOutline, 0));
    content::text(cr, "WATCH", 340, 120, 76, kWhite, content::Align::centre, true, 12);
    return c;
}

Canvas closeButton() {
    Canvas c(160, 170);
    cairo_t* cr = c.cr();
    const Colour red = Colour::hex(0xe8413a);
    content::circle(cr, 80, 87, 70, content::flat(red.shade(0.35), 8));
    content::circle(cr, 80, 80, 70, content::flat(red, 8));
    // Both dark strokes go down before either white one, so the second outline does not cut across
    // the first white bar. The widths 34 and 18 leave 8 px of outline on each side.
    for (const double s : {1.0, -1.0}) content::line(cr, {52, 80 - 28 * s}, {108, 80 + 28 * s}, 34, kOutline);
    for (const double s : {1.0, -1.0}) content::line(cr, {52, 80 - 28 * s}, {108, 80 + 28 * s}, 18, kWhite);
    return c;
}

// The paper around the photo on the panel: 600 × 680 px, the photo's 500 px square window left
// clear (the photo shows through it), a wider strip at the foot and a strip of tape.
Canvas photoFrame() {
    Canvas c(600, 680);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // With the even-odd rule a rectangle added to the path becomes a hole. Painting around the
    // window matters because colour laid over it could not be removed by a later normal fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    content::pathRoundedRect(cr, 14, 24, 572, 646, 12);
    cairo_rectangle(cr, 50, 60, 500, 500);
    content::setColour(cr, Colour::hex(0x000000, 0.3));
    cairo_fill(cr);
    content::pathRoundedRect(cr, 8, 8, 572, 646, 12);
    cairo_rectangle(cr, 50, 50, 500, 500);
    content::setColour(cr, kOutline);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The paper is 8 px smaller than the dark shape on every outer side, and its hole is 6 px
    // larger on every side (512 px against 500). The dark left over outlines both the card and the
    // window.
    content::pathRoundedRect(cr, 16, 16, 556, 630, 8);
    cairo_rectangle(cr, 44, 44, 512, 512);
    content::setColour(cr, kPaper);
    cairo_fill(cr);
    // Restores the normal fill rule before the caption shade and the tape are drawn.
    cairo_restore(cr);
    content::roundedRect(cr, 40, 576, 508, 52, 8, content::flat(kPaperShade.withAlpha(0.5), 0));
    tape(cr, 300, 22, 200, 50, 0.05);
    return c;
}

struct Picture {
    std::string name;
    std::function<Canvas()> draw;
};

const std::vector<Picture>& pictures() {
    // Built once, on the first call, and then shared by reference. The names become file names,
    // and writeSnapshotSheet() also spells out carte.png, so renaming that entry means changing
    // both.
    static const std::vector<Picture> list = {
        {"carte", card},
        {"bling0", [] { return glow(16, Colour::hex(0xffe066, 0.75)); }},
        {"bling1", [] { return glow(11, Colour::hex(0xffffff, 0.5)); }},
        {"fond", backdrop},
        {"buttonWatch", watchButton},
        {"buttonClose", closeButton},
        {"photoFrame", photoFrame},
    };
    return list;
}

}  // namespace

std::vector<std::string> snapshotPictureNames() {
    std::vector<std::string> names;
    for (const auto& p : pictures()) names.push_back(p.name);
    return names;
}

void addSnapshotTasks(TaskRunner& runner, const std::filesystem::path& root) {
    // root is copied into the task, which may then run after this function has returned.
    runner.add("Polaroid/", [root] {
        PictureFolder out(root, "Polaroid");
        for (const auto& p : pictures()) out.save(p.name, p.draw());
        out.finish();
    });
}

void writeSnapshotSheet(const std::filesystem::path& root) {
    std::vector<content::SheetEntry> cells;
    for (const auto& name : snapshotPictureNames()) cells.push_back({name, {root / "Polaroid" / (name + ".png")}});
    // These cells list two pictures each, the bare card and an item's carte2.png, which comes from
    // the item's own folder and not from Polaroid/.
    for (const char* item : {"Avatars/SamuraiR", "Weapons/SabreLaser"})
        cells.push_back({std::string(item) + "/carte2 on the card",
                         {root / "Polaroid" / "carte.png", root / item / "carte2.png"}});
    content::SheetLayout layout;
    // The seven pictures and two dressed cards make nine cells, so four columns need three rows.
    layout.columns = 4;
    layout.cellWidth = 420;
    layout.cellHeight = 300;
    content::writeContactSheet(root / "contact-sheet-polaroid.png", "Polaroid offer and photo frame", cells, layout);
}

}  // namespace world
