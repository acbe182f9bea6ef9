/*
 * Draws the basketball hoop of each stage as five pictures: the backboard with the far half of the
 * rim, the near half of the rim, and three stacked net rings. One queued task per stage fetches
 * the style from stageArt, and every drawing function takes its colours and net kind from that
 * style. Both rim halves come from the same routine and are saved with their pivot on the rim
 * centre, so placing them at one point closes the ring around whatever is drawn between them. Net
 * rings pivot on their top edge instead.
 */
#include "world/hoop_pictures.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/sprite_meta.h"
#include "world/picture_folder.h"
#include "world/stage_art.h"

namespace world {

using content::Canvas;
using content::kOutline;
using content::SpriteInfo;
using content::SpriteMeta;

namespace {

// Radii of the tube's centre line and the tube's thickness, in pixels. The outline adds 5 on each
// side, so the rim reaches 108 + 6 + 5 = 119 from its centre; the canvases and centres below leave
// room for that.
constexpr double kRimRx = 108, kRimRy = 22, kRimTube = 12;

// One ring of the net: a trapezoid of diamond mesh, hung from its top edge.
struct NetRing {
    const char* name;
    double topW, bottomW, height;
};
// Listed from the rim downwards. Each bottomW equals the next topW (200 to 160, 160 to 128, 128 to
// 100), so the rings line up when stacked; change them in pairs.
const NetRing kRings[] = {{"filet2", 200, 160, 70}, {"filet1", 160, 128, 60}, {"filet0", 128, 100, 52}};

// Draws the mark centred on c, with s as its rough half-size. Line widths are fixed and don't
// follow s, and some marks reach past s: the anchor's ring goes up to about 1.3 s. An unknown kind
// falls through to the square.
void emblem(cairo_t* cr, const std::string& kind, Point c, double s, const Colour& col) {
    auto L = [&](Point a, Point b, double w) { content::line(cr, a, b, w, col); };
    if (kind == "anchor") {
        L({c.x, c.y - s}, {c.x, c.y + s}, 8);
        L({c.x - s * 0.5, c.y - s * 0.55}, {c.x + s * 0.5, c.y - s * 0.55}, 8);
        content::arc(cr, c.x, c.y + s * 0.2, s * 0.8, 0.2, M_PI - 0.2, 8, col);
        content::arc(cr, c.x, c.y - s * 1.1, s * 0.22, 0, 2 * M_PI, 6, col);
    } else if (kind == "ankh") {
        content::arc(cr, c.x, c.y - s * 0.6, s * 0.4, 0, 2 * M_PI, 8, col);
        L({c.x, c.y - s * 0.2}, {c.x, c.y + s}, 9);
        L({c.x - s * 0.6, c.y}, {c.x + s * 0.6, c.y}, 9);
    } else if (kind == "sun") {
        content::circle(cr, c.x, c.y, s * 0.55, content::flat(col, 0));
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            L({c.x + std::cos(a) * s * 0.7, c.y + std::sin(a) * s * 0.7}, {c.x + std::cos(a) * s, c.y + std::sin(a) * s}, 6);
        }
    } else if (kind == "atom") {
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            cairo_rotate(cr, i * M_PI / 3);
            cairo_scale(cr, 1.0, 0.38);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, s, 0, 2 * M_PI);
            // Restoring before the stroke keeps the flattened path but drops the scale, so the
            // orbit's line stays 5 wide all round instead of thinning to 0.38 of that.
            cairo_restore(cr);
            content::setColour(cr, col);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        content::circle(cr, c.x, c.y, s * 0.18, content::flat(col, 0));
    } else if (kind == "star") {
        paint::star(cr, c.x, c.y, s, col, 0.0);
    } else if (kind == "skull") {
        content::circle(cr, c.x, c.y - s * 0.15, s * 0.62, content::flat(col, 0));
        content::roundedRect(cr, c.x - s * 0.35, c.y + s * 0.2, s * 0.7, s * 0.45, 6, content::flat(col, 0));
        content::circle(cr, c.x - s * 0.24, c.y - s * 0.15, s * 0.17, content::flat(kOutline, 0));
        content::circle(cr, c.x + s * 0.24, c.y - s * 0.15, s * 0.17, content::flat(kOutline, 0));
        L({c.x - s * 0.6, c.y + s * 0.95}, {c.x + s * 0.6, c.y + s * 1.3}, 7);
        L({c.x + s * 0.6, c.y + s * 0.95}, {c.x - s * 0.6, c.y + s * 1.3}, 7);
    } else {  // the classic shooter's square
        cairo_rectangle(cr, c.x - s * 0.6, c.y - s * 0.45, s * 1.2, s * 0.9);
        content::setColour(cr, col);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
}

// The rim as a tube: the back half (far side, drawn behind the head) or the front half.
void rim(cairo_t* cr, Point c, const HoopStyle& style, bool back) {
    // Cairo's y axis points down, so angles 0 to pi trace the lower half, which is the near side,
    // and pi to 2 pi the upper, far side.
    double a0 = back ? M_PI : 0.0, a1 = back ? 2 * M_PI : M_PI;
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, 1.0, kRimRy / kRimRx);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, kRimRx, a0, a1);
    cairo_restore(cr);
    content::setColour(cr, kOutline);
    cairo_set_line_width(cr, kRimTube + 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept for the second stroke: 22 wide in the outline colour, then 12 in the rim
    // colour, leaving 5 of outline on each side. The round caps make the two halves overlap where
    // they meet.
    cairo_stroke_preserve(cr);
    content::setColour(cr, back ? style.rimShade : style.rim);
    cairo_set_line_width(cr, kRimTube);
    cairo_stroke(cr);
    if (!back) {
        // A highlight along the front of the tube.
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, 1.0, kRimRy / kRimRx);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -4, kRimRx, M_PI * 0.25, M_PI * 0.6);
        cairo_restore(cr);
        content::setColour(cr, style.rim.lighter(0.45));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // Hooks for the net.
        for (int i = 1; i < 8; ++i) {
            double a = M_PI * i / 8.0;
            content::circle(cr, c.x + std::cos(a) * kRimRx, c.y + std::sin(a) * kRimRy + 4, 4,
                            content::flat(style.net, 2.5));
        }
    }
}

// Paints from far to near and hands the rim centre back through rimCentre, which the caller needs
// for the pivot.
Canvas rimBack(const HoopStyle& style, Point& rimCentre) {
    Canvas canvas(390, 320);
    cairo_t* cr = canvas.cr();
    rimCentre = {262, 210};
    // Backboard in three-quarter view, to the left of the rim.
    std::vector<Point> face{{40, 40}, {120, 10}, {120, 270}, {40, 300}};
    std::vector<Point> side{{120, 10}, {138, 18}, {138, 262}, {120, 270}};
    content::polygon(cr, side, paint::outlined(style.board.shade(0.25), 6));
    content::polygon(cr, face, paint::outlined(style.board, 6));
    std::vector<Point> inner{{54, 56}, {108, 36}, {108, 244}, {54, 264}};
    content::polygon(cr, inner, content::flat(style.boardFace, 4));
    cairo_save(cr);
    // The emblem lies on the slanted face.
    cairo_matrix_t m;
    // Shears y by -30/80, the slope of the face's top edge, which climbs 30 over its width of 80:
    // a point 40 to the right moves up 15. The 0.55 scale below acts first, narrowing the
    // half-size of 46 to about 25, within the inner panel's 27.
    cairo_matrix_init(&m, 1, -30.0 / 80.0, 0, 1, 0, 0);
    cairo_translate(cr, 81, 160);
    cairo_transform(cr, &m);
    cairo_scale(cr, 0.55, 1.0);
    emblem(cr, style.boardEmblem, {0, 0}, 46, style.boardMark);
    cairo_restore(cr);
    // Bracket from the board to the rim.
    content::polygon(cr, {{130, rimCentre.y - 40}, {rimCentre.x - kRimRx + 4, rimCentre.y - 6},
                          {rimCentre.x - kRimRx + 4, rimCentre.y + 8}, {130, rimCentre.y - 14}},
                     paint::outlined(style.bracket, 5));
    content::line(cr, {132, rimCentre.y + 30}, {rimCentre.x - kRimRx + 10, rimCentre.y + 4}, 6 + 8, kOutline);
    content::line(cr, {132, rimCentre.y + 30}, {rimCentre.x - kRimRx + 10, rimCentre.y + 4}, 6, style.bracket);
    // Drawn last so the tube covers the bracket's end.
    rim(cr, rimCentre, style, true);
    return canvas;
}

Canvas rimFront(const HoopStyle& style) {
    Canvas canvas(260, 90);
    rim(canvas.cr(), {130, 36}, style, false);
    return canvas;
}

// One strand, outlined by a wider line beneath. Chain and silk keep the default width.
void netStroke(cairo_t* cr, Point a, Point b, const HoopStyle& style) {
    double w = 4.5;
    switch (style.netKind) {
        case HoopStyle::Net::rope: w = 7; break;
        case HoopStyle::Net::cobweb: w = 2.5; break;
        case HoopStyle::Net::ribbon: w = 6; break;
        case HoopStyle::Net::cable: w = 6; break;
        default: break;
    }
    content::line(cr, a, b, w + 5, kOutline);
    content::line(cr, a, b, w, style.net);
    if (style.netKind == HoopStyle::Net::chain) {
        // Links along the chain.
        for (double t = 0.1; t < 1.0; t += 0.2) {
            Point p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            content::ellipse(cr, p.x, p.y, 3.5, 5, content::flat(style.net.lighter(0.3), 2));
        }
    }
    if (style.netKind == HoopStyle::Net::rope) content::line(cr, a, {(a.x + b.x) / 2, (a.y + b.y) / 2}, 2, style.net.shade(0.3));
}

// index counts up from the lowest ring, which is 0. The extra 24 by 16 pixels are a margin for the
// outlines.
Canvas netRing(const HoopStyle& style, const NetRing& ring, int index) {
    int w = static_cast<int>(ring.topW + 24), h = static_cast<int>(ring.height + 16);
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    double top = 6, cx = w / 2.0;
    auto at = [&](double u, double v) {  // u across 0..1, v down 0..1
        // For example, halfway down filet2 the width is 180, so u = 0 lands 90 left of the middle.
        double width = ring.topW + (ring.bottomW - ring.topW) * v;
        return Point{cx + (u - 0.5) * width, top + v * ring.height};
    };
    // Keep this the same for all rings: equal cells and matching widths make the strands of one
    // ring end where the next ring's begin.
    const int cells = 6;
    for (int i = 0; i <= cells; ++i) {
        double u = static_cast<double>(i) / cells;
        // Each strand crosses to the neighbouring hook: the diamond mesh.
        if (i < cells) netStroke(cr, at(u, 0), at(u + 1.0 / cells, 1), style);
        if (i > 0) netStroke(cr, at(u, 0), at(u - 1.0 / cells, 1), style);
    }
    netStroke(cr, at(0, 0), at(0, 1), style);
    netStroke(cr, at(1, 0), at(1, 1), style);
    netStroke(cr, at(0, 1), at(1, 1), style);
    if (style.netKind == HoopStyle::Net::ribbon || style.netKind == HoopStyle::Net::silk) {
        // Tassels and bows on the lowest ring.
        if (index == 0)
            for (int i = 0; i <= 4; ++i) {
                Point p = at(i / 4.0, 1);
                content::capsule(cr, p, {p.x, p.y + 8}, 4, content::flat(style.rim, 2.5));
            }
    }
    return canvas;
}

void writeHoop(const std::filesystem::path& root, int index) {
    StageArt stage = stageArt(index);
    PictureFolder out(root, "Paniers/Panier" + std::to_string(index), SpriteInfo{});
    Point centre;
    Canvas back = rimBack(stage.hoop, centre);
    out.save("arceauBack", back, SpriteMeta::pivotAtPixel(centre.x, centre.y, back.width(), back.height()));
    // The centre and canvas size repeat the numbers in rimFront and must change with them.
    out.save("arceauFront", rimFront(stage.hoop), SpriteMeta::pivotAtPixel(130, 36, 260, 90));
    for (int i = 0; i < 3; ++i) {
        const NetRing& ring = kRings[i];
        // 2 - i gives the digit in the ring's name, so filet0 gets index 0 and with it any
        // tassels.
        Canvas net = netRing(stage.hoop, ring, 2 - i);
        // Net rings hang from the middle of their top edge.
        out.save(ring.name, net, SpriteMeta::pivotAtPixel(net.width() / 2.0, 6, net.width(), net.height()));
    }
    out.finish();
}

}  // namespace

void addHoopTasks(TaskRunner& runner, const std::filesystem::path& root) {
    // Each task copies root and its own index, and writes to its own folder.
    for (int index = 0; index < 7; ++index)
        runner.add("Paniers/Panier" + std::to_string(index), [=] { writeHoop(root, index); });
}

}  // namespace world
