/*
 * Draws the interface pictures with Cairo and saves them in the "UI" folder. Small helpers make
 * outlined glyphs, button bodies and icons, the picture functions combine them, and pictures()
 * lists each result with its name, size, paint function and optional pivot. That list drives the
 * rest: the names are read from it, and addInterfaceTasks cuts its index range into jobs that each
 * rebuild the list and paint their own slice on fresh canvases. One more job writes the pivots.
 * The jobs rely on the list having the same order and length on each call.
 */
#include "world/ui_pictures.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/drawing.h"
#include "common/sprite_meta.h"
#include "world/effect_pictures.h"
#include "world/picture_folder.h"
#include "world/stage_art.h"
#include "world/walker_catalogue.h"
#include "world/walker_painter.h"

namespace world {

using content::Canvas;
using content::kOutline;
using content::Style;

namespace {

constexpr double kTau = 2.0 * M_PI;
const Colour kWhite = Colour::hex(0xffffff);
const Colour kGreen = Colour::hex(0x4cc94c);
const Colour kBlue = Colour::hex(0x3d8ef0);
const Colour kOrange = Colour::hex(0xff9a1f);
const Colour kRed = Colour::hex(0xe8333f);
const Colour kPurple = Colour::hex(0x8a4fd8);
const Colour kYellow = Colour::hex(0xffd23d);
const Colour kTeal = Colour::hex(0x1fbfb0);
const Colour kPink = Colour::hex(0xff5aa8);
const Colour kGrey = Colour::hex(0x8a8aa0);

}  // namespace

// White glyph with a dark outline: the icon style of every button.
void glyph(cairo_t* cr, const std::function<void(cairo_t*)>& build, double outline) {
    cairo_save(cr);
    // Cairo's save and restore do not cover the path, so points left by earlier drawing would be
    // stroked and filled along with the glyph.
    cairo_new_path(cr);
    build(cr);
    content::setColour(cr, kOutline);
    // The pen is centred on the path, so it is set to twice the wanted width: the outer half stays
    // visible and the fill paints over the inner half. An outline of 10 gives a pen of 20 with 10
    // showing.
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking before filling also merges overlapping shapes into one silhouette, because outlines
    // that cross inside the glyph vanish under the white. The preserve form keeps the path for
    // that fill.
    cairo_stroke_preserve(cr);
    content::setColour(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Button bodies: a coloured face on a darker lip, with a shine.
void roundBody(cairo_t* cr, double cx, double cy, double r, const Colour& c) {
    // The lip is the same circle moved down by 9% of the radius and drawn first, so only a
    // crescent shows below the face. With r = 102 it sticks out about 9 pixels, which the
    // picture's height has to allow for.
    content::circle(cr, cx, cy + r * 0.09, r, content::flat(c.shade(0.35), 8));
    content::circle(cr, cx, cy, r, content::flat(c, 8));
    // Angles grow clockwise on screen because y points down, so 1.1 to 1.45 pi lies in the upper
    // left quarter.
    content::arc(cr, cx, cy, r * 0.78, M_PI * 1.1, M_PI * 1.45, r * 0.09, kWhite.withAlpha(0.55));
}

namespace {

// Open strokes cannot use glyph(), which fills its path, so the outline is a wider dark line under
// the white one. The extra 14 leaves 7 pixels of dark on each side, whatever the width.
void glyphLine(cairo_t* cr, const std::vector<Point>& pts, double width) {
    content::polyline(cr, pts, width + 14, kOutline);
    content::polyline(cr, pts, width, kWhite);
}

// The rounded counterpart of roundBody for wide buttons. The lip again hangs 9% of the height
// below the face: a body at y = 8 with h = 170 has its face end at 178 and its lip at about 193,
// inside the 200 high pictures that use it.
void pillBody(cairo_t* cr, double x, double y, double w, double h, const Colour& c) {
    content::roundedRect(cr, x, y + h * 0.09, w, h, h / 2, content::flat(c.shade(0.35), 8));
    content::roundedRect(cr, x, y, w, h, h / 2, content::flat(c, 8));
    // The shine starts 0.3 h in from both ends to stay clear of the round caps, whose radius is h
    // / 2.
    content::roundedRect(cr, x + h * 0.3, y + h * 0.12, w - h * 0.6, h * 0.14, h * 0.07, content::flat(kWhite.withAlpha(0.5), 0));
}

// Centres the text on cx, while the vertical position is the baseline and not the middle, so
// callers place it somewhat below the centre of the shape behind it. The last text argument scales
// with the size to keep the proportions of large and small labels alike.
void label(cairo_t* cr, const std::string& s, double cx, double baseline, double size, const Colour& c = kWhite) {
    content::text(cr, s, cx, baseline, size, c, content::Align::centre, true, size * 0.16);
}

// --- Icons, each centred on (cx, cy) and about s across. ---

void iconPlay(cairo_t* cr, double cx, double cy, double s) {
    glyph(cr, [&](cairo_t* c) {
        // The triangle reaches 0.3 s to the left but 0.45 s to the right. That puts its centroid
        // only 0.05 s from cx, so it looks centred although its extents are not.
        content::pathPolygon(c, {{cx - s * 0.3, cy - s * 0.45}, {cx + s * 0.45, cy}, {cx - s * 0.3, cy + s * 0.45}});
    });
}

void iconCards(cairo_t* cr, double cx, double cy, double s) {
    glyph(cr, [&](cairo_t* c) {
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row. Squares of 0.4 s start at -0.46 s or 0.06
            // s, so they cover -0.46 to -0.06 and 0.06 to 0.46, symmetric about the centre with a
            // gap of 0.12 s.
            double x = cx + (i % 2 ? 0.06 : -0.46) * s, y = cy + (i / 2 ? 0.06 : -0.46) * s;
            content::pathRoundedRect(c, x, y, s * 0.4, s * 0.4, s * 0.08);
        }
    });
}

void iconUp(cairo_t* cr, double cx, double cy, double s) {
    for (int k = 0; k < 2; ++k) {
        // The first chevron is centred 0.2 s below cy and the second 0.2 s above it.
        double y = cy + s * (0.2 - k * 0.4);
        glyphLine(cr, {{cx - s * 0.38, y + s * 0.2}, {cx, y - s * 0.18}, {cx + s * 0.38, y + s * 0.2}}, s * 0.16);
    }
}

void iconGear(cairo_t* cr, double cx, double cy, double s) {
    glyph(cr, [&](cairo_t* c) {
        std::vector<Point> pts;
        for (int i = 0; i < 32; ++i) {
            double a = i * kTau / 32;
            // Halving i gives neighbouring points the same radius in pairs: 0 and 1 are outer, 2
            // and 3 inner, 4 and 5 outer again. Four points make one tooth with a flat top and a
            // flat gap, so 32 points make 8 teeth.
            double r = ((i / 2) % 2 == 0) ? s * 0.48 : s * 0.36;
            pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
        }
        content::pathPolygon(c, pts);
        // Without a new sub-path Cairo would join the rim to the start of the hole with a straight
        // line.
        cairo_new_sub_path(c);
        // The hole runs against the direction of the rim. Under Cairo's default winding rule the
        // two cancel inside the circle and leave it unfilled; a hole drawn the same way round as
        // the rim would be filled white.
        cairo_arc_negative(c, cx, cy, s * 0.16, 0, -kTau);
    });
}

void iconPause(cairo_t* cr, double cx, double cy, double s) {
    glyph(cr, [&](cairo_t* c) {
        // The bars span -0.34 s to -0.1 s and 0.1 s to 0.34 s, mirror images about cx.
        content::pathRoundedRect(c, cx - s * 0.34, cy - s * 0.42, s * 0.24, s * 0.84, s * 0.06);
        content::pathRoundedRect(c, cx + s * 0.1, cy - s * 0.42, s * 0.24, s * 0.84, s * 0.06);
    });
}

void iconRestart(cairo_t* cr, double cx, double cy, double s) {
    // The arc sweeps 1.8 pi, or 324 degrees, which leaves a gap of 36 degrees near the top for the
    // arrowhead.
    content::arc(cr, cx, cy, s * 0.34, -M_PI * 0.35, M_PI * 1.45, s * 0.16 + 14, kOutline);
    content::arc(cr, cx, cy, s * 0.34, -M_PI * 0.35, M_PI * 1.45, s * 0.16, kWhite);
    // This must equal the start angle of the arcs above, because the arrowhead is placed around
    // that end of the ring. It is drawn after the ring so that it covers the cut end.
    double a = -M_PI * 0.35;
    Point tip{cx + std::cos(a) * s * 0.34, cy + std::sin(a) * s * 0.34};
    glyph(cr, [&](cairo_t* c) {
        content::pathPolygon(c, {{tip.x - s * 0.22, tip.y - s * 0.16}, {tip.x + s * 0.16, tip.y - s * 0.2}, {tip.x + s * 0.02, tip.y + s * 0.18}});
    });
}

void iconHome(cairo_t* cr, double cx, double cy, double s) {
    glyph(cr, [&](cairo_t* c) {
        // One closed outline runs over the roof, down the right wall, around the doorway and up
        // the left wall. The doorway is a notch in the polygon and not a shape on top, so the
        // button's colour shows through it and it gets its own dark edge.
        content::pathPolygon(c, {{cx - s * 0.46, cy - s * 0.02}, {cx, cy - s * 0.46}, {cx + s * 0.46, cy - s * 0.02},
                                 {cx + s * 0.32, cy - s * 0.02}, {cx + s * 0.32, cy + s * 0.42}, {cx + s * 0.1, cy + s * 0.42},
                                 {cx + s * 0.1, cy + s * 0.14}, {cx - s * 0.1, cy + s * 0.14}, {cx - s * 0.1, cy + s * 0.42},
                                 {cx - s * 0.32, cy + s * 0.42}, {cx - s * 0.32, cy - s * 0.02}});
    });
}

void iconShare(cairo_t* cr, double cx, double cy, double s) {
    Point a{cx + s * 0.3, cy - s * 0.32}, b{cx - s * 0.3, cy}, d{cx + s * 0.3, cy + s * 0.32};
    // The line goes through b, so one polyline makes both links. The dots come afterwards to cover
    // its corner and its ends.
    glyphLine(cr, {a, b, d}, s * 0.1);
    for (Point p : {a, b, d}) glyph(cr, [&](cairo_t* c) { content::pathEllipse(c, p.x, p.y, s * 0.15, s * 0.15); });
}

void iconCamera(cairo_t* cr, double cx, double cy, double s) {
    glyph(cr, [&](cairo_t* c) {
        // The body and the hump overlap in a single glyph, so no dark line separates them.
        content::pathRoundedRect(c, cx - s * 0.46, cy - s * 0.26, s * 0.92, s * 0.62, s * 0.1);
        content::pathRoundedRect(c, cx - s * 0.18, cy - s * 0.38, s * 0.36, s * 0.16, s * 0.05);
    });
    // The body spans -0.26 s to 0.36 s, so its middle, where the lens sits, is 0.05 s below cy.
    content::circle(cr, cx, cy + s * 0.05, s * 0.2, content::flat(kOutline, 0));
    content::circle(cr, cx, cy + s * 0.05, s * 0.12, content::flat(Colour::hex(0x7fd8ff), 0));
}

void iconPodium(cairo_t* cr, double cx, double cy, double s) {
    glyph(cr, [&](cairo_t* c) {
        // The three steps differ in height but share a foot at 0.42 s: 0 + 0.42, -0.3 + 0.72 and
        // 0.12 + 0.3. When one top is moved, its height has to change by the same amount.
        content::pathRoundedRect(c, cx - s * 0.48, cy, s * 0.3, s * 0.42, s * 0.04);
        content::pathRoundedRect(c, cx - s * 0.15, cy - s * 0.3, s * 0.3, s * 0.72, s * 0.04);
        content::pathRoundedRect(c, cx + s * 0.18, cy + s * 0.12, s * 0.3, s * 0.3, s * 0.04);
    });
    paint::star(cr, cx, cy - s * 0.46, s * 0.14, kYellow, 4);
}

void iconMedal(cairo_t* cr, double cx, double cy, double s) {
    // The ribbons cross, each ending slightly past the centre line, and the blue one lies on top.
    // Both end at or above cy, where the disc drawn later hides their lower ends, since its top
    // edge is at -0.14 s.
    content::polygon(cr, {{cx - s * 0.3, cy - s * 0.5}, {cx - s * 0.05, cy - s * 0.5}, {cx + s * 0.08, cy - s * 0.05}, {cx - s * 0.12, cy}},
                     content::flat(kRed, 5));
    content::polygon(cr, {{cx + s * 0.3, cy - s * 0.5}, {cx + s * 0.05, cy - s * 0.5}, {cx - s * 0.08, cy - s * 0.05}, {cx + s * 0.12, cy}},
                     content::flat(kBlue, 5));
    content::circle(cr, cx, cy + s * 0.16, s * 0.3, content::flat(kYellow, 7));
    paint::star(cr, cx, cy + s * 0.16, s * 0.16, kWhite, 3);
}

void iconGift(cairo_t* cr, double cx, double cy, double s) {
    // Painted from back to front: box, lid, upright ribbon, bow. The lid is 0.06 s wider than the
    // box on each side, and the ribbon runs from the top of the lid at -0.28 s to the bottom of
    // the box at 0.44 s.
    content::roundedRect(cr, cx - s * 0.42, cy - s * 0.12, s * 0.84, s * 0.56, s * 0.06, content::flat(kRed, 7));
    content::roundedRect(cr, cx - s * 0.48, cy - s * 0.28, s * 0.96, s * 0.2, s * 0.05, content::flat(kRed.lighter(0.15), 7));
    content::roundedRect(cr, cx - s * 0.08, cy - s * 0.28, s * 0.16, s * 0.72, 0, content::flat(kYellow, 5));
    content::ellipse(cr, cx - s * 0.18, cy - s * 0.38, s * 0.16, s * 0.1, content::flat(kYellow, 6));
    content::ellipse(cr, cx + s * 0.18, cy - s * 0.38, s * 0.16, s * 0.1, content::flat(kYellow, 6));
}

void iconBack(cairo_t* cr, double cx, double cy, double s) {
    glyph(cr, [&](cairo_t* c) {
        content::pathPolygon(c, {{cx - s * 0.45, cy}, {cx - s * 0.02, cy - s * 0.4}, {cx - s * 0.02, cy - s * 0.16},
                                 {cx + s * 0.44, cy - s * 0.16}, {cx + s * 0.44, cy + s * 0.16}, {cx - s * 0.02, cy + s * 0.16},
                                 {cx - s * 0.02, cy + s * 0.4}});
    });
}

void iconNote(cairo_t* cr, double cx, double cy, double s) {
    glyph(cr, [&](cairo_t* c) {
        content::pathEllipse(c, cx - s * 0.22, cy + s * 0.28, s * 0.17, s * 0.13);
        content::pathEllipse(c, cx + s * 0.26, cy + s * 0.18, s * 0.17, s * 0.13);
        // One polygon forms both stems and the slanted beam. Each stem goes down to the centre
        // height of its note head and overlaps it, so that glyph() fuses them.
        content::pathPolygon(c, {{cx - s * 0.1, cy + s * 0.28}, {cx - s * 0.1, cy - s * 0.3}, {cx + s * 0.4, cy - s * 0.42},
                                 {cx + s * 0.4, cy + s * 0.18}, {cx + s * 0.32, cy + s * 0.18}, {cx + s * 0.32, cy - s * 0.2},
                                 {cx - s * 0.02, cy - s * 0.12}, {cx - s * 0.02, cy + s * 0.28}});
    });
}

// The waves are optional so that the muted button can show the bare speaker under its slash. The
// extra parameter also means this does not fit IconFn directly, and the list wraps it in a lambda.
void iconSpeaker(cairo_t* cr, double cx, double cy, double s, bool waves) {
    glyph(cr, [&](cairo_t* c) {
        content::pathPolygon(c, {{cx - s * 0.44, cy - s * 0.14}, {cx - s * 0.22, cy - s * 0.14}, {cx + s * 0.06, cy - s * 0.4},
                                 {cx + s * 0.06, cy + s * 0.4}, {cx - s * 0.22, cy + s * 0.14}, {cx - s * 0.44, cy + s * 0.14}});
    });
    if (waves)
        for (int k = 1; k <= 2; ++k) {
            // Both waves are centred on the mouth of the cone at cx + 0.06 s, with radii 0.18 s
            // and 0.36 s. They open about 46 degrees up and down.
            content::arc(cr, cx + s * 0.06, cy, s * 0.18 * k, -0.8, 0.8, s * 0.08 + 12, kOutline);
            content::arc(cr, cx + s * 0.06, cy, s * 0.18 * k, -0.8, 0.8, s * 0.08, kWhite);
        }
}

// Has to be called after the icon it crosses out, because it simply paints a red bar with a dark
// edge from the upper left to the lower right.
void offSlash(cairo_t* cr, double cx, double cy, double s) {
    content::line(cr, {cx - s * 0.45, cy - s * 0.45}, {cx + s * 0.45, cy + s * 0.45}, s * 0.13 + 14, kOutline);
    content::line(cr, {cx - s * 0.45, cy - s * 0.45}, {cx + s * 0.45, cy + s * 0.45}, s * 0.13, kRed);
}

void iconVideo(cairo_t* cr, double cx, double cy, double s) {
    glyph(cr, [&](cairo_t* c) {
        content::pathRoundedRect(c, cx - s * 0.46, cy - s * 0.28, s * 0.62, s * 0.56, s * 0.1);
        content::pathPolygon(c, {{cx + s * 0.2, cy - s * 0.06}, {cx + s * 0.46, cy - s * 0.26}, {cx + s * 0.46, cy + s * 0.26},
                                 {cx + s * 0.2, cy + s * 0.06}});
    });
    // A dark play mark in the middle of the white body.
    content::polygon(cr, {{cx - s * 0.22, cy - s * 0.15}, {cx - s * 0.02, cy}, {cx - s * 0.22, cy + s * 0.15}},
                     content::flat(kOutline, 0));
}

void iconLock(cairo_t* cr, double cx, double cy, double s) {
    // The shackle is a half circle with two straight legs that start where the arc ends, at 0.22 s
    // to either side and 0.12 s above cy. Changing the radius means moving both legs too.
    content::arc(cr, cx, cy - s * 0.12, s * 0.22, M_PI, kTau, s * 0.1 + 14, kOutline);
    content::arc(cr, cx, cy - s * 0.12, s * 0.22, M_PI, kTau, s * 0.1, Colour::hex(0xd0d4dc));
    content::line(cr, {cx - s * 0.22, cy - s * 0.12}, {cx - s * 0.22, cy}, s * 0.1 + 14, kOutline);
    content::line(cr, {cx + s * 0.22, cy - s * 0.12}, {cx + s * 0.22, cy}, s * 0.1 + 14, kOutline);
    content::line(cr, {cx - s * 0.22, cy - s * 0.12}, {cx - s * 0.22, cy}, s * 0.1, Colour::hex(0xd0d4dc));
    content::line(cr, {cx + s * 0.22, cy - s * 0.12}, {cx + s * 0.22, cy}, s * 0.1, Colour::hex(0xd0d4dc));
    // Drawn after the shackle on purpose: the body begins at -0.04 s while the legs run down to
    // cy, so their ends disappear behind it.
    content::roundedRect(cr, cx - s * 0.38, cy - s * 0.04, s * 0.76, s * 0.5, s * 0.08, content::Style{kYellow, 8, kOutline, 0.2, 0});
    content::circle(cr, cx, cy + s * 0.16, s * 0.08, content::flat(kOutline, 0));
}

// --- Pictures. ---

struct Picture {
    // Serves as the name the picture is saved under and as its key in the pivot data, so it should
    // be unique in the list.
    std::string name;
    // The canvas size in pixels. The paint function receives the same numbers as doubles, so that
    // halves such as w / 2 are not cut to whole numbers.
    int width, height;
    std::function<void(cairo_t*, double w, double h)> paint;
    // Left empty for a picture without a pivot of its own; writeInterfaceMeta then makes no entry
    // for it.
    std::optional<content::SpriteInfo> pivot = std::nullopt;
};

using IconFn = void (*)(cairo_t*, double, double, double);

// The picture is 20 pixels taller than wide to make room for the lip. With size 220 the radius is
// 102 and the centre is at 110, so the lip ends near 221 of 240. The colour and the icon are
// captured by value because painting happens long after this call has returned.
Picture roundButton(const std::string& name, const Colour& c, IconFn icon, int size = 220) {
    return {name, size, size + 20, [c, icon](cairo_t* cr, double w, double) {
                double r = w / 2 - 8;
                roundBody(cr, w / 2, w / 2, r, c);
                // The icon is centred on the face, not on the taller picture, which is why w / 2
                // serves for both coordinates.
                icon(cr, w / 2, w / 2, r * 1.0);
            }};
}

Picture pillButton(const std::string& name, const Colour& c, const std::string& text, IconFn icon = nullptr,
                   int width = 560) {
    // The name, the colour and the text are copied into the picture, so the arguments need not
    // outlive the call. The height is fixed at 200 to fit the 170 high body, its margin and its
    // lip.
    return {name, width, 200, [c, text, icon](cairo_t* cr, double w, double) {
                pillBody(cr, 8, 8, w - 16, 170, c);
                double textX = w / 2;
                if (icon) {
                    icon(cr, 100, 92, 100);
                    // With an icon on the left the text moves 50 pixels to the right to look
                    // centred in the space that remains. At a width of 620 it is centred on 360
                    // and not 310.
                    textX = w / 2 + 50;
                }
                // Texts of ten characters or more drop to size 58. "NO THANKS" has nine, so it
                // still gets 70. The test counts bytes, so letters outside ASCII would count more
                // than once.
                if (!text.empty()) label(cr, text, textX, 118, text.size() > 9 ? 58 : 70);
            }};
}

// Draws half of a flattened ring. Calling it once for the back, then painting something, then
// calling it for the front makes that thing look as if it passes through the hoop.
void hoopRing(cairo_t* cr, double cx, double cy, double rx, bool front) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The squash applies only while the path is built: rx = 130 becomes 31.2 high.
    cairo_scale(cr, 1.0, 0.24);
    cairo_new_path(cr);
    // With y pointing down, 0 to pi is the lower half, which reads as the near side of the rim.
    cairo_arc(cr, 0, 0, rx, front ? 0 : M_PI, front ? M_PI : kTau);
    // Restoring brings back the unsquashed scale but keeps the path. Stroking before this would
    // give a pen that is thin at the front of the ring and thick at its sides.
    cairo_restore(cr);
    content::setColour(cr, kOutline);
    cairo_set_line_width(cr, 24);
    // Keeps the path for the coloured stroke. A pen of 13 over one of 24 leaves 5.5 pixels of dark
    // on each side.
    cairo_stroke_preserve(cr);
    content::setColour(cr, front ? kOrange : kOrange.shade(0.25));
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
}

void logo(cairo_t* cr, double w, double h) {
    // A zombie head dropping through a hoop over the title, on a burst of light.
    std::vector<Point> burst;
    // 48 steps of pi / 24 make one full turn, with long and short radii alternating for 24 spikes.
    // Stretched by 1.45 and 0.8, the long ones reach 435 pixels sideways and 240 up and down, so
    // around y = 250 the burst spans 10 to 490 of the 560 high picture.
    for (int k = 0; k < 48; ++k) {
        double r = k % 2 == 0 ? 300 : 230;
        double a = k * M_PI / 24;
        burst.push_back({w / 2 + std::cos(a) * r * 1.45, 250 + std::sin(a) * r * 0.8});
    }
    content::polygon(cr, burst, content::flat(kYellow.mix(kOrange, 0.4), 8));
    double rx = w / 2, ry = 150;
    // Net under the rim.
    for (int i = 0; i <= 6; ++i) {
        // Dividing by 6.0 keeps the fraction; the strands start evenly spread over 240 pixels at
        // the rim and end over 160. Odd and even strands lean 14 pixels in opposite directions,
        // which gives the net its uneven hem.
        double t = i / 6.0;
        content::line(cr, {rx - 120 + t * 240, ry + 6}, {rx - 80 + t * 160 + (i % 2 ? 14 : -14), ry + 120}, 10, kOutline);
        content::line(cr, {rx - 120 + t * 240, ry + 6}, {rx - 80 + t * 160 + (i % 2 ? 14 : -14), ry + 120}, 4, kWhite);
    }
    // The order makes the illusion: far half of the rim, then the head, then the near half over
    // it.
    hoopRing(cr, rx, ry, 130, false);
    WalkerPainter::paintHead(cr, {rx - 8, ry - 40}, 96, plainZombieLook(0), HeadMode::normal, false, false);
    hoopRing(cr, rx, ry, 130, true);
    for (int i = 0; i < 3; ++i) content::line(cr, {rx - 220 + i * 30.0, 40.0 + i * 20}, {rx - 160 + i * 30.0, 70.0 + i * 20}, 8, kOutline);
    // Title and subtitle ribbon.
    content::roundedRect(cr, 40, 250, w - 80, 190, 50, content::Style{kRed, 10, kOutline, 0.2, 0});
    content::text(cr, "QUILLMOOR", w / 2, 395, 150, kYellow, content::Align::centre, true, 26);
    content::roundedRect(cr, w / 2 - 250, 440, 500, 90, 34, content::flat(kOutline, 0));
    label(cr, "ZOMBIE HOOPS", w / 2, 504, 64, kWhite);
    (void)h;
}

void splashLogo(cairo_t* cr, double w, double h) {
    // The engine's mark: a quill over rolling moor hills.
    content::roundedRect(cr, 6, 6, w - 12, h - 12, 60, content::flat(Colour::hex(0x2a2040), 8));
    paint::ridge(cr, 20, w - 20, h - 30, {h * 0.62, h * 0.55, h * 0.6, h * 0.52, h * 0.6}, paint::outlined(Colour::hex(0x5a7a4a), 6));
    // The feather is painted over the hills and its shaft over the feather. The shaft goes on to
    // 0.66 h, a little past the feather's lowest point at 0.62 h, so that its end sticks out like
    // a nib.
    content::smoothShape(cr, {{w * 0.5, h * 0.1}, {w * 0.58, h * 0.2}, {w * 0.52, h * 0.5}, {w * 0.44, h * 0.62},
                              {w * 0.46, h * 0.35}},
                         content::Style{Colour::hex(0xf4f0ff), 6, kOutline, 0.2, 0});
    content::line(cr, {w * 0.52, h * 0.2}, {w * 0.44, h * 0.66}, 5, kOutline);
    label(cr, "Quillmoor", w / 2, h * 0.86, 96, Colour::hex(0xf4f0ff));
}

// Shadow, frame and inner field from back to front. All margins are in pixels and not fractions,
// so both panel sizes in the list get the same border. The inner field sits 26 pixels inside the
// frame on each side: 34 - 8 at the top and (h - 18) - (h - 44) at the bottom.
void panel(cairo_t* cr, double w, double h) {
    content::roundedRect(cr, 8, 18, w - 16, h - 26, 60, content::flat(Colour::hex(0x000000, 0.25), 0));
    content::roundedRect(cr, 8, 8, w - 16, h - 26, 60, content::flat(kWhite, 10));
    content::roundedRect(cr, 34, 34, w - 68, h - 78, 40, content::flat(Colour::hex(0xf0f0f4), 0));
}

void banner(cairo_t* cr, double w, double h) {
    // A ribbon with folded ends; white so the scene can tint it.
    const Colour fold = Colour::hex(0xc8c8d0);
    // The tails come first and reach in to x = 120, while the strip starts at 80 and hides 40
    // pixels of each. The point at x = 60 cuts the notch into the tail's outer end.
    content::polygon(cr, {{10, h * 0.35}, {120, h * 0.35}, {120, h * 0.9}, {10, h * 0.9}, {60, h * 0.62}}, content::flat(fold, 8));
    content::polygon(cr, {{w - 10, h * 0.35}, {w - 120, h * 0.35}, {w - 120, h * 0.9}, {w - 10, h * 0.9}, {w - 60, h * 0.62}},
                     content::flat(fold, 8));
    content::roundedRect(cr, 80, h * 0.12, w - 160, h * 0.66, 16, content::flat(kWhite, 8));
}

void starburst(cairo_t* cr, double cx, double cy, double r, const Colour& c, int points = 16) {
    std::vector<Point> pts;
    for (int k = 0; k < points * 2; ++k) {
        // Even points lie on the full radius and odd ones at 80% of it, so the outline needs two
        // vertices for each spike. With r = 140 and 16 points that is 32 vertices between 140 and
        // 112.
        double rr = k % 2 == 0 ? r : r * 0.8;
        double a = k * M_PI / points;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    content::polygon(cr, pts, content::Style{c, 8, kOutline, 0.15, 0});
}

void gaugeFrame(cairo_t* cr, double w, double h) {
    content::roundedRect(cr, 8, 8, w - 16, h - 16, (w - 16) / 2, content::flat(Colour::hex(0x2a2040), 8));
    // The hollow is w - 44 wide, which is 86 for the 130 wide frame and matches the width of
    // discoGaugeFill. It ends at 538 of 560, so a 420 high fill standing on that floor reaches up
    // to 118, close to the ball's lower edge at 116. Change the sizes of the two pictures
    // together.
    content::roundedRect(cr, 22, 22, w - 44, h - 44, (w - 44) / 2, content::flat(Colour::hex(0x140c22), 0));
    // Little disco ball on top of the gauge.
    content::circle(cr, w / 2, 8 + (w - 16) / 2, (w - 16) / 2 - 6, content::flat(Colour::hex(0xc8d0e0), 6));
    // Seams 12 pixels apart. At w = 130 the ball's radius is 51, and the outer seams, 24 from the
    // middle, have a half chord of 45, so running from 20 to 110 they end right on the rim.
    for (int i = -2; i <= 2; ++i) content::line(cr, {w / 2 + i * 12.0, 20}, {w / 2 + i * 12.0, w - 20.0}, 2, Colour::hex(0x8a92a8));
    paint::star(cr, w / 2 + 14, 30, 10, kWhite, 0.0, 4);
}

void gaugeFill(cairo_t* cr, double w, double h) {
    // Neon stripes from bottom to top.
    const Colour bands[] = {kPink, Colour::hex(0xff8a3d), kYellow, Colour::hex(0x7dff5a), Colour::hex(0x3dfcff),
                            Colour::hex(0x8a6aff)};
    cairo_save(cr);
    content::pathRoundedRect(cr, 0, 0, w, h, w / 2);
    // The clip gives the square bands and the shine the rounded shape of the pill. It stays in
    // force until the restore below.
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        content::setColour(cr, bands[i]);
        // Band 0 lies at the bottom. Each band is one pixel taller than its sixth and overlaps the
        // band below, so no seam shows: at h = 420, band 0 starts at 350 and band 1 covers 280 to
        // 351. The loop count must match the number of colours.
        cairo_rectangle(cr, 0, h - (i + 1) * h / 6.0, w, h / 6.0 + 1);
        cairo_fill(cr);
    }
    content::roundedRect(cr, w * 0.18, 10, w * 0.18, h - 20, w * 0.09, content::flat(kWhite.withAlpha(0.45), 0));
    cairo_restore(cr);
}

void mirrorBall(cairo_t* cr, double w, double h) {
    double r = w / 2 - 14;
    // The ball sits 10 pixels above the bottom edge and the string fills the rest. In the 260 by
    // 360 picture the radius is 116, the centre is at y = 234 and the string ends at 118.
    Point c{w / 2, h - r - 10};
    content::line(cr, {w / 2, 0}, {w / 2, c.y - r}, 6, Colour::hex(0x8a92a8));
    content::circle(cr, c.x, c.y, r, content::flat(Colour::hex(0xb8c0d0), 8));
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, kTau);
    // Tiles near the rim are plain rectangles that would stick out past the circle, so they are
    // clipped to it.
    cairo_clip(cr);
    // Facets: rows of tiles shrinking towards the poles.
    for (int row = -6; row <= 6; ++row) {
        double lat = row * M_PI / 14;
        // A row at latitude lat lies sin(lat) r from the equator and is cos(lat) r wide to each
        // side, as on a real sphere seen from the front.
        double y = c.y + std::sin(lat) * r, rowR = std::cos(lat) * r;
        // Keeps the tiles roughly equal in width, with at least three near the poles. With r = 116
        // the equator gets 8 tiles, while the outermost rows, about 26 to each side, would get
        // just one without the minimum.
        int tiles = std::max(3, static_cast<int>(rowR / 14));
        for (int t = 0; t < tiles; ++t) {
            double x = c.x - rowR + (t + 0.5) * (2 * rowR / tiles);
            // A fixed formula stands in for random numbers, so the sparkle pattern is the same on
            // each run. The value lies between 0.55 and 1, which mixes in at most 45% of the dark
            // tone.
            double shade = 0.55 + 0.45 * std::fmod(std::fabs(std::sin(t * 1.7 + row * 2.3)), 1.0);
            content::setColour(cr, Colour::hex(0xe8f0ff).mix(Colour::hex(0x6a7290), 1.0 - shade));
            // Each tile fills its cell less 1.5 pixels on each side, so the ball's base colour
            // shows through as grout.
            cairo_rectangle(cr, x - rowR / tiles + 1.5, y - r / 14 + 1.5, 2 * rowR / tiles - 3, 2 * r / 14 - 3);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // The facets have painted over the inner part of the ball's outline, so it is drawn again once
    // the clip is gone. The sparkles follow so that they lie on top.
    content::arc(cr, c.x, c.y, r, 0, kTau, 8, kOutline);
    paint::star(cr, c.x - r * 0.4, c.y - r * 0.45, r * 0.2, kWhite, 0.0, 4);
    paint::star(cr, c.x + r * 0.35, c.y + r * 0.2, r * 0.12, kWhite, 0.0, 4);
}

void lightSpot(cairo_t* cr, double w, double h) {
    // White so the game's random tint gives each spot its colour: a bright core with a short,
    // smooth rim, as a mirror ball's facet throws it (rings would band on a large spot).
    cairo_pattern_t* light = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(light, 0.0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(light, 0.55, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(light, 0.8, 1, 1, 1, 0.25);
    // The light fades to nothing exactly at the radius of the circle filled below, so the disc has
    // no visible edge.
    cairo_pattern_add_color_stop_rgba(light, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, light);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w / 2, 0, kTau);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so this gives up
    // only the one created here.
    cairo_pattern_destroy(light);
}

// A repeatable value in [0, 1) for the i-th billow, so the edge is irregular but the same each build.
double billowNoise(int i, double salt) {
    // The large factor makes neighbouring i give unrelated fractions, and the salt selects a
    // separate series, so radius, position and spacing do not follow one another.
    const double v = std::sin(i * 12.9898 + salt * 78.233) * 43758.5453;
    // Subtracting the floor also works for negative values: -2.3 - (-3) gives 0.7.
    return v - std::floor(v);
}

void cloudMass(cairo_t* cr, double w, double h, bool left) {
    // A wall of cloud whose billowed edge faces the middle of the screen. The right wall is drawn
    // over the left one: closed, its billows meet the middle and the left wall's body reaches past
    // it underneath, so no strip of the stage shows between them. Every billow stays inside the
    // picture, so no edge is cut straight.
    const Colour body = Colour::hex(0xf4f8ff), shade = Colour::hex(0xd4e0f4);
    // Edge, largest radius and jitter together must stay inside the 1100 wide picture. On the left
    // the furthest reach is 915 + 30 + 140 = 1085, and on the right 301 - 35 - 175 = 91. Raising
    // one of these numbers means checking the sum again.
    const double edgeX = left ? 915 : 301;  // the billows' centre line
    const double minR = left ? 110 : 95, maxR = left ? 140 : 175;
    const double jitter = left ? 60 : 70;
    const double outward = left ? 1 : -1;    // from the body towards the middle of the screen
    struct Billow {
        double x, y, r;
    };
    std::vector<Billow> billows;
    int i = 0;
    // Starts above the picture and runs on below it, so the billowed edge has no gap at the top or
    // bottom. The header advances only i; the step in y depends on the radius and is taken in the
    // body.
    for (double y = -60; y < h + 160; ++i) {
        const double r = minR + billowNoise(i, left ? 1 : 2) * (maxR - minR);
        const double x = edgeX + outward * (billowNoise(i, left ? 3 : 4) - 0.5) * jitter;
        billows.push_back({x, y, r});
        // A step is 0.95 to 1.3 times the radius, less than the sum of two neighbouring radii even
        // with the sideways jitter, so successive billows overlap.
        y += r * (0.95 + 0.35 * billowNoise(i, 5));
    }
    // Shadow under each billow, then the billows, then the body hiding their inner halves.
    for (const Billow& b : billows) content::circle(cr, b.x - outward * 10, b.y + 18, b.r, content::flat(shade, 0));
    for (const Billow& b : billows) content::circle(cr, b.x, b.y, b.r, content::flat(body, 8));
    content::setColour(cr, body);
    cairo_rectangle(cr, left ? 0 : edgeX, 0, left ? edgeX : w - edgeX, h);
    cairo_fill(cr);
    // Soft swirls on the body, away from the edge.
    for (int k = 0; k < 12; ++k) {
        // The ranges keep whole swirls on the plain body. On the left the centres lie between 90
        // and 745 and the radius stays below 80, so they end before 825, well short of the edge at
        // 915. The right side is kept between 391 and 1090 in the same way.
        const double x = left ? 90 + billowNoise(k, 6) * (edgeX - 260) : edgeX + 170 + billowNoise(k, 6) * (w - edgeX - 260);
        const double y = 80 + k * h / 12.0 + billowNoise(k, 7) * 60;
        content::arc(cr, x, y, 50 + billowNoise(k, 8) * 30, M_PI * 1.1, M_PI * 1.7, 6, shade);
    }
}

void plane(cairo_t* cr, double w, double h) {
    // Seen from above, flying up the screen.
    Point c{w / 2, h / 2};
    const Colour body = kRed, wing = Colour::hex(0xffd23d);
    // Painted from the bottom layer up: wings and tailplane, then the fuselage across their
    // middles, then canopy, nose and propeller. The blade is partly transparent so that the nose
    // still shows through it.
    content::roundedRect(cr, c.x - w * 0.46, c.y - 40, w * 0.92, 80, 30, content::Style{wing, 8, kOutline, 0.2, 0});
    content::roundedRect(cr, c.x - w * 0.2, c.y + h * 0.28, w * 0.4, 46, 20, content::Style{wing, 8, kOutline, 0.2, 0});
    content::ellipse(cr, c.x, c.y + 10, 56, h * 0.42, content::Style{body, 8, kOutline, 0.2, 0});
    content::ellipse(cr, c.x, c.y - 30, 30, 40, content::flat(Colour::hex(0x7fd8ff), 6));
    content::circle(cr, c.x, c.y - h * 0.4, 18, content::flat(Colour::hex(0x5a5a6a), 6));
    content::ellipse(cr, c.x, c.y - h * 0.42, 110, 14, content::flat(Colour::hex(0xd0d4dc, 0.8), 5));
    paint::star(cr, c.x - w * 0.32, c.y, 22, kWhite, 3);
    paint::star(cr, c.x + w * 0.32, c.y, 22, kWhite, 3);
}

void polaroid(cairo_t* cr, double w, double h) {
    content::roundedRect(cr, 12, 22, w - 24, h - 34, 18, content::flat(Colour::hex(0x000000, 0.25), 0));
    content::roundedRect(cr, 12, 12, w - 24, h - 34, 18, content::Style{Colour::hex(0xfffdf6), 8, kOutline, 0.06, 0});
    // The height uses w and not h, which makes the photo area square. In the 760 by 900 picture it
    // ends at 700 while the card goes on to 878, leaving the broad strip below the photo.
    content::roundedRect(cr, 60, 60, w - 120, w - 120, 8, content::flat(Colour::hex(0x2a2040), 6));
    // Tape on top.
    content::polygon(cr, {{w / 2 - 110, 0}, {w / 2 + 110, 10}, {w / 2 + 100, 60}, {w / 2 - 120, 50}},
                     content::flat(Colour::hex(0xfff2a0, 0.85), 4));
}

void rays(cairo_t* cr, double w, double h, int count, const Colour& c) {
    Point centre{w / 2, h / 2};
    for (int i = 0; i < count; ++i) {
        // Each ray fills the first half of its sector and leaves the second half open. With 16
        // rays a sector is 22.5 degrees and the ray 11.25.
        double a0 = i * kTau / count, a1 = a0 + kTau / count / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, centre.x, centre.y);
        cairo_line_to(cr, centre.x + std::cos(a0) * w / 2, centre.y + std::sin(a0) * h / 2);
        cairo_line_to(cr, centre.x + std::cos(a1) * w / 2, centre.y + std::sin(a1) * h / 2);
        cairo_close_path(cr);
        content::setColour(cr, c);
        cairo_fill(cr);
    }
    // Comes last so that it softens the point where the rays meet.
    paint::glow(cr, centre.x, centre.y, w * 0.35, kWhite, 0.8);
}

void houseAd(cairo_t* cr, double w, double h) {
    const Colour card = Colour::hex(0x3d8ef0);
    content::roundedRect(cr, 10, 10, w - 20, h - 20, 50, content::flat(card, 10));
    content::roundedRect(cr, 40, 30, w - 80, 22, 11, content::flat(kWhite.withAlpha(0.3), 0));
    // Our other game, a zombie on a golf course, kept inside its frame.
    const double fx = 50, fy = 180, fw = w - 100, fh = h - 480;
    content::roundedRect(cr, fx, fy, fw, fh, 30, content::flat(Colour::hex(0x7fd3f0), 0));
    cairo_save(cr);
    cairo_new_path(cr);
    content::pathRoundedRect(cr, fx, fy, fw, fh, 30);
    // The hills are drawn 20 pixels past the frame on purpose, so that their outline is cut off at
    // the sides and the bottom. Clipping also uses up the path, which is why it is built again for
    // the border.
    cairo_clip(cr);
    paint::ridge(cr, fx - 20, fx + fw + 20, fy + fh + 20, {h * 0.5, h * 0.45, h * 0.48, h * 0.44}, paint::outlined(kGreen, 6));
    content::line(cr, {w * 0.7, h * 0.47}, {w * 0.7, h * 0.3}, 6, kOutline);
    content::polygon(cr, {{w * 0.7, h * 0.3}, {w * 0.8, h * 0.33}, {w * 0.7, h * 0.36}}, content::flat(kRed, 4));
    WalkerPainter::paintHead(cr, {w * 0.35, h * 0.38}, 90, plainZombieLook(1), HeadMode::normal, false, false);
    // The clip has to end before the border is stroked, or the outer half of the 8 pixel line
    // would be lost.
    cairo_restore(cr);
    cairo_new_path(cr);
    content::pathRoundedRect(cr, fx, fy, fw, fh, 30);
    content::setColour(cr, kOutline);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    label(cr, "MORE GAMES", w / 2, 130, 84, kYellow);
    pillBody(cr, w / 2 - 220, h - 250, 440, 150, kGreen);
    label(cr, "GET IT!", w / 2, h - 155, 72);
}

// The dialog's card, white so the kind's colour tints it: a lighter top, a darker lip at the
// bottom and a thick outline, so even a pure colour reads as a drawn card.
void popupCard(cairo_t* cr, double w, double h) {
    content::roundedRect(cr, 12, 26, w - 24, h - 38, 56, content::flat(Colour::hex(0x000000, 0.35), 0));
    // The grey lip and the white face share their top edge, but the face is 20 pixels shorter, and
    // that difference is the lip seen at the bottom. At h = 640 the face ends at 594 and the lip
    // at 614.
    content::roundedRect(cr, 12, 12, w - 24, h - 38, 56, content::flat(Colour::hex(0x9a9aa4), 10));
    content::roundedRect(cr, 12, 12, w - 24, h - 58, 56, content::flat(kWhite, 10));
    content::roundedRect(cr, 52, 24, w - 104, 18, 9, content::flat(kWhite.withAlpha(0.6), 0));
}

// A pop-up button, white so the kind's colour tints it, on a darker lip.
void popupButton(cairo_t* cr, double w, double h) {
    // The lip is the face moved down by 12 pixels, and the radius of half the height makes the
    // ends fully round. At h = 160 the face covers 8 to 140 and the lip ends at 152.
    content::roundedRect(cr, 8, 20, w - 16, h - 28, (h - 28) / 2, content::flat(Colour::hex(0x8c8c96), 8));
    content::roundedRect(cr, 8, 8, w - 16, h - 28, (h - 28) / 2, content::flat(kWhite, 8));
    content::roundedRect(cr, 8 + h * 0.3, 18, w - 16 - h * 0.6, h * 0.1, h * 0.05, content::flat(kWhite.withAlpha(0.5), 0));
}

// The game-over card the panel's buttons stand on: deep navy under a thick outline.
void gameOverCard(cairo_t* cr, double w, double h) {
    content::roundedRect(cr, 10, 22, w - 20, h - 32, 60, content::flat(Colour::hex(0x000000, 0.35), 0));
    content::roundedRect(cr, 10, 10, w - 20, h - 32, 60, content::flat(Colour::hex(0x2a2446), 10));
    // Leaves a rim of 24 pixels on each side: 34 - 10 at the top and left, (h - 22) - (h - 46) at
    // the bottom.
    content::roundedRect(cr, 34, 34, w - 68, h - 80, 42, content::flat(Colour::hex(0x332c56), 0));
    content::roundedRect(cr, 70, 22, w - 140, 14, 7, content::flat(kWhite.withAlpha(0.18), 0));
}

// The plaque under the game-over ribbon that holds the run's score and the best score.
void scorePlaque(cairo_t* cr, double w, double h) {
    content::roundedRect(cr, 10, 20, w - 20, h - 30, 48, content::flat(Colour::hex(0x000000, 0.35), 0));
    content::roundedRect(cr, 10, 10, w - 20, h - 30, 48, content::flat(Colour::hex(0x2a2446), 10));
    // A thin rule two thirds of the way down splits the plaque into a larger upper and a smaller
    // lower part.
    content::roundedRect(cr, 30, h * 0.66, w - 60, 6, 3, content::flat(Colour::hex(0xffdb33, 0.5), 0));
}

void transitionPanel(cairo_t* cr, double w, double h) {
    // Plain white so the overlay can colour it; faint stripes keep it from looking empty.
    content::setColour(cr, kWhite);
    cairo_paint(cr);
    // Stripes are 40 pixels high in steps of 80. The 1920 high picture holds exactly 24 steps, so
    // the pattern would carry on evenly if copies were stacked.
    for (double y = 0; y < h; y += 80) {
        content::setColour(cr, Colour::hex(0xeeeef4));
        cairo_rectangle(cr, 0, y, w, 40);
        cairo_fill(cr);
    }
}

void pausePicture(cairo_t* cr, double w, double h) {
    // The button has a fixed place and size: its lip ends near y = 385, which leaves room for the
    // word with its baseline at 500 in the 540 high picture.
    roundBody(cr, w / 2, 200, 170, kBlue);
    iconPause(cr, w / 2, 200, 170);
    label(cr, "PAUSE", w / 2, h - 40, 110);
}

void tapHint(cairo_t* cr, double w, double h) {
    // A pointing hand with tap rings.
    content::arc(cr, w * 0.42, h * 0.24, 50, 0, kTau, 8, kWhite.withAlpha(0.8));
    content::arc(cr, w * 0.42, h * 0.24, 80, 0, kTau, 6, kWhite.withAlpha(0.5));
    const Colour skin = Colour::hex(0xffd2b0);
    // The finger reaches down into the palm, which is drawn over its lower end. The folded fingers
    // follow on the palm's upper edge, and the cuff comes last to hide where the hand ends.
    content::roundedRect(cr, w * 0.42 - 22, h * 0.22, 44, 140, 22, content::Style{skin, 8, kOutline, 0.15, 0});
    content::roundedRect(cr, w * 0.3, h * 0.5, w * 0.5, h * 0.36, 50, content::Style{skin, 8, kOutline, 0.15, 0});
    for (int i = 0; i < 3; ++i)
        content::roundedRect(cr, w * 0.5 + i * 34 - 10, h * 0.46, 36, 70, 18, content::Style{skin, 6, kOutline, 0.15, 0});
    content::roundedRect(cr, w * 0.32, h * 0.86, w * 0.46, 40, 10, content::flat(kBlue, 6));
}

void loadingWheel(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 10; ++i) {
        double a = i * kTau / 10;
        Point p{w / 2 + std::cos(a) * w * 0.36, h / 2 + std::sin(a) * h * 0.36};
        // Dots grow from radius 10 to 24.4 and from 30% to 93% opacity around the circle, which
        // suggests a clockwise turn. The largest reaches 72 + 24.4 = 96.4 from the centre, just
        // inside the 200 pixel picture.
        content::circle(cr, p.x, p.y, 10 + i * 1.6, content::flat(kWhite.withAlpha(0.3 + i * 0.07), 4));
    }
}

// Building the list only stores sizes and functions and draws nothing, so it can be rebuilt
// whenever names, pivots or a count are needed. Positions matter because jobs address pictures by
// index; a new entry is picked up by names, jobs and pivots without further changes.
std::vector<Picture> pictures() {
    std::vector<Picture> list = {
        {"logo", 1000, 560, logo},
        {"splashLogo", 800, 480, splashLogo},
        roundButton("buttonPlay", kGreen, iconPlay, 300),
        roundButton("buttonMenu", kPurple, iconCards),
        roundButton("buttonUpgrades", kOrange, iconUp),
        roundButton("buttonOptions", kGrey, iconGear),
        roundButton("buttonPause", kBlue, iconPause, 160),
        pillButton("buttonContinue", kGreen, "CONTINUE", iconVideo, 620),
        pillButton("buttonContinueFree", kGreen, "CONTINUE", iconPlay, 620),
        pillButton("buttonNoThanks", kGrey, "NO THANKS", nullptr, 520),
        roundButton("buttonRestart", kGreen, iconRestart),
        roundButton("buttonQuit", kRed, iconHome),
        {"buttonDoubleCoins", 620, 200, [](cairo_t* cr, double w, double) {
             pillBody(cr, 8, 8, w - 16, 170, kYellow.shade(0.05));
             paintCoin(cr, 90, 92, 50, 0);
             label(cr, "x2", 210, 120, 80);
             iconVideo(cr, w - 110, 92, 100);
         }},
        roundButton("buttonShare", kTeal, iconShare),
        roundButton("buttonScreenshot", kBlue, iconCamera),
        roundButton("buttonLeaderboard", kTeal, iconPodium),
        roundButton("buttonAchievements", kOrange, iconMedal),
        roundButton("buttonGift", kPink, iconGift),
        roundButton("buttonBack", kGrey, iconBack, 180),
        roundButton("buttonMusicOn", kPurple, iconNote),
        {"buttonMusicOff", 220, 240, [](cairo_t* cr, double w, double) {
             roundBody(cr, w / 2, w / 2, w / 2 - 8, kGrey);
             iconNote(cr, w / 2, w / 2, w / 2 - 8);
             offSlash(cr, w / 2, w / 2, w / 2 - 8);
         }},
        roundButton("buttonSoundOn", kPurple, [](cairo_t* cr, double x, double y, double s) { iconSpeaker(cr, x, y, s, true); }),
        {"buttonSoundOff", 220, 240, [](cairo_t* cr, double w, double) {
             roundBody(cr, w / 2, w / 2, w / 2 - 8, kGrey);
             iconSpeaker(cr, w / 2, w / 2, w / 2 - 8, false);
             offSlash(cr, w / 2, w / 2, w / 2 - 8);
         }},
        {"buttonBuyCoins", 560, 200, [](cairo_t* cr, double w, double) {
             pillBody(cr, 8, 8, w - 16, 170, kGreen);
             paintCoin(cr, 96, 92, 54, 0);
         }},
        pillButton("buttonWatchVideo", kOrange, "", iconVideo, 560),
        pillButton("buttonBlank", kBlue, "", nullptr, 560),
        {"buttonRound", 220, 240, [](cairo_t* cr, double w, double) { roundBody(cr, w / 2, w / 2, w / 2 - 8, kBlue); }},
        {"panel", 900, 1100, panel},
        {"panelSmall", 860, 560, panel},
        {"popupCard", 880, 640, popupCard},
        {"popupButton", 440, 160, popupButton},
        {"gameOverCard", 940, 760, gameOverCard},
        {"scorePlaque", 720, 520, scorePlaque},
        {"banner", 1000, 220, banner},
        {"gameOverBanner", 1000, 260, [](cairo_t* cr, double w, double h) {
             banner(cr, w, h);
             // The red covers the white strip of the shared banner, inset by 4 pixels all round so
             // that the strip's outline stays visible. The strip's numbers in banner() are
             // repeated here and must change with it.
             content::roundedRect(cr, 84, h * 0.12 + 4, w - 168, h * 0.66 - 8, 14, content::flat(kRed, 0));
             label(cr, "GAME OVER", w / 2, h * 0.62, 110, kYellow);
         }},
        {"infoBanner", 1000, 160, [](cairo_t* cr, double w, double h) {
             content::roundedRect(cr, 8, 8, w - 16, h - 16, 40, content::flat(Colour::hex(0x2a2040, 0.85), 8));
         }},
        {"coinIcon", 120, 120, [](cairo_t* cr, double w, double h) { paintCoin(cr, w / 2, h / 2, w / 2 - 12, 0); }},
        {"discoGaugeFrame", 130, 560, gaugeFrame},
        {"discoGaugeFill", 86, 420, gaugeFill, content::SpriteInfo{1080, 0.5, 0.0}},
        {"multiplierBadge", 300, 300, [](cairo_t* cr, double w, double h) {
             starburst(cr, w / 2, h / 2, w / 2 - 10, kYellow);
             content::circle(cr, w / 2, h / 2, w * 0.3, content::flat(kOrange, 6));
         }},
        {"dodgeBanner", 760, 240, [](cairo_t* cr, double w, double h) {
             content::polygon(cr, {{30, 40}, {w - 10, 10}, {w - 30, h - 40}, {10, h - 10}}, content::Style{kTeal, 10, kOutline, 0.2, 0});
             label(cr, "DODGE!", w / 2, h * 0.66, 130, kYellow);
         }},
        {"newBestBadge", 560, 320, [](cairo_t* cr, double w, double h) {
             starburst(cr, w / 2, h / 2, h / 2 - 10, kYellow, 20);
             content::roundedRect(cr, 20, h / 2 - 60, w - 40, 120, 30, content::Style{kRed, 8, kOutline, 0.2, 0});
             label(cr, "NEW BEST!", w / 2, h / 2 + 34, 90, kWhite);
         }},
        {"hintArrow", 220, 260, [](cairo_t* cr, double w, double h) {
             glyph(cr, [&](cairo_t* c) {
                 content::pathPolygon(c, {{w * 0.3, 20}, {w * 0.7, 20}, {w * 0.7, h * 0.5}, {w - 16, h * 0.5}, {w / 2, h - 20},
                                          {16, h * 0.5}, {w * 0.3, h * 0.5}});
             }, 10);
             // A smaller yellow arrow inside the white glyph, so that a white rim remains between
             // the yellow and the dark outline.
             content::polygon(cr, {{w * 0.36, 30}, {w * 0.64, 30}, {w * 0.64, h * 0.55}, {w * 0.8, h * 0.55}, {w / 2, h - 44},
                                   {w * 0.2, h * 0.55}, {w * 0.36, h * 0.55}},
                              content::flat(kYellow, 0));
         }},
        {"tapHint", 280, 320, tapHint},
        {"mirrorBall", 260, 360, mirrorBall, content::SpriteInfo{1080, 0.5, 1.0}},
        {"lightSpot", 128, 128, lightSpot},
        {"confetti", 28, 16, [](cairo_t* cr, double w, double h) {
             content::roundedRect(cr, 0, 0, w, h, 3, content::flat(kWhite, 0));
         }},
        {"pageDot", 48, 48, [](cairo_t* cr, double w, double h) { content::circle(cr, w / 2, h / 2, w / 2 - 5, content::flat(kWhite, 5)); }},
        {"pageDotOn", 48, 48, [](cairo_t* cr, double w, double h) {
             content::circle(cr, w / 2, h / 2, w / 2 - 5, content::flat(kWhite, 5));
             content::circle(cr, w / 2, h / 2, w / 4, content::flat(kOutline, 0));
         }},
        {"cloudsLeft", 1100, 2400, [](cairo_t* cr, double w, double h) { cloudMass(cr, w, h, true); }},
        {"cloudsRight", 1100, 2400, [](cairo_t* cr, double w, double h) { cloudMass(cr, w, h, false); }},
        {"plane", 520, 520, plane},
        {"polaroid", 760, 900, polaroid},
        {"glow0", 900, 900, [](cairo_t* cr, double w, double h) { rays(cr, w, h, 16, Colour::hex(0xfff2a0, 0.55)); }},
        {"glow1", 900, 900, [](cairo_t* cr, double w, double h) { rays(cr, w, h, 11, Colour::hex(0xffffff, 0.4)); }},
        {"houseAd", 900, 1200, houseAd},
        {"transitionPanel", 540, 1920, transitionPanel},
        {"pausePicture", 480, 540, pausePicture},
        {"stageBarFrame", 90, 520, [](cairo_t* cr, double w, double h) {
             content::roundedRect(cr, 8, 8, w - 16, h - 16, (w - 16) / 2, content::flat(Colour::hex(0x2a2040), 8));
         }},
        {"stageBarFill", 58, 480, [](cairo_t* cr, double w, double h) {
             content::roundedRect(cr, 0, 0, w, h, w / 2, content::flat(kGreen, 0));
             content::roundedRect(cr, w * 0.2, 8, w * 0.2, h - 16, w * 0.1, content::flat(kWhite.withAlpha(0.45), 0));
         }, content::SpriteInfo{1080, 0.5, 0.0}},
        {"lock", 160, 160, [](cairo_t* cr, double w, double h) { iconLock(cr, w / 2, h / 2, w - 20); }},
        {"videoIcon", 140, 120, [](cairo_t* cr, double w, double h) { iconVideo(cr, w / 2, h / 2, w - 30); }},
        {"cardHighlight", 300, 400, [](cairo_t* cr, double w, double h) {
             // The fill is fully transparent, so a card underneath stays visible and only the
             // yellow frame is drawn. The thin dark line then follows the middle of that frame.
             content::roundedRect(cr, 10, 10, w - 20, h - 20, 30, content::Style{kWhite.withAlpha(0.0), 12, kYellow, 0, 0});
             cairo_new_path(cr);
             content::pathRoundedRect(cr, 10, 10, w - 20, h - 20, 30);
             content::setColour(cr, kOutline);
             cairo_set_line_width(cr, 4);
             cairo_stroke(cr);
         }},
        {"white", 16, 16, [](cairo_t* cr, double, double) {
             content::setColour(cr, kWhite);
             cairo_paint(cr);
         }},
        {"loadingWheel", 200, 200, loadingWheel},
    };
    return list;
}

void writeInterface(const std::filesystem::path& root, size_t first, size_t count) {
    // Each job builds its own list, so nothing is shared between threads.
    auto list = pictures();
    PictureFolder out(root, "UI");
    // The second test covers the last slice, which may be shorter than count: with 65 pictures and
    // slices of 6, the job starting at 60 paints five.
    for (size_t i = first; i < first + count && i < list.size(); ++i) {
        const Picture& p = list[i];
        Canvas canvas(p.width, p.height);
        p.paint(canvas.cr(), p.width, p.height);
        out.save(p.name, canvas);
    }
}

// One sprite data file describes the whole folder, so it is written by a single job and not by the
// slices. It needs only the list, so it does not have to wait for the pictures.
void writeInterfaceMeta(const std::filesystem::path& root) {
    // Pivots: gauges grow from their foot, the mirror ball hangs from its string.
    content::SpriteMeta meta;
    for (const Picture& p : pictures())
        if (p.pivot) meta.set(p.name, *p.pivot);
    meta.write(root / "UI");
}

}  // namespace

std::vector<std::string> interfacePictureNames() {
    // Names come out in list order, the same order in which the jobs number the pictures.
    std::vector<std::string> names;
    for (const Picture& p : pictures()) names.push_back(p.name);
    return names;
}

void addInterfaceTasks(TaskRunner& runner, const std::filesystem::path& root) {
    const size_t total = pictures().size();
    const size_t chunk = 6;
    // Only queues the work; painting starts when the runner runs its jobs. The lambdas copy the
    // path and the index because by then the reference and the loop variable may be gone. The job
    // names carry the first index, so a failure in "UI/12" concerns one of the pictures 12 to 17.
    for (size_t first = 0; first < total; first += chunk)
        runner.add("UI/" + std::to_string(first), [=] { writeInterface(root, first, chunk); });
    runner.add("UI/_sprites.json", [=] { writeInterfaceMeta(root); });
}

}  // namespace world
