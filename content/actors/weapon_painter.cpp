/*
 * Draws a weapon from its list of parts, and the translucent trail behind a swing. paintWeapon
 * moves the canvas so that the weapon's origin sits on the grip and its x axis points along the
 * weapon; paintPart then draws each part in that frame with the colour slotColour gives.
 * paintTrail stays in canvas coordinates: it samples swingAt, which also poses the swing frames,
 * so the band follows the hand as it moves.
 */
#include "actors/weapon_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "actors/swing_rig.h"

namespace content::actors {

namespace {
constexpr double kLine = 6.0;

// The outline is a wider copy painted first, so kLine shows on each side: a curve of width 14 lies
// on an outline stroke of 26.
void outlinedStroke(cairo_t* cr, const std::vector<Point>& pts, double width, const Colour& c) {
    polyline(cr, pts, width + 2 * kLine, kOutline);
    polyline(cr, pts, width, c);
}

// Runs draw with painting limited to the path. A Cairo clip only narrows until the saved state
// returns, so without the restore the later parts would be cut to this shape too.
void clipped(cairo_t* cr, const std::function<void(cairo_t*)>& path, const std::function<void()>& draw) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    draw();
    cairo_restore(cr);
}

// What a, b and c mean depends on the kind. Points are read without a check: stick, spikes and
// glow need two, the kinds placed by pts[0] alone need one.
void paintPart(cairo_t* cr, const WeaponShape& w, const Part& p) {
    Colour c = slotColour(w, p.slot);
    Style s{c, kLine};
    const auto& pts = p.points;
    switch (p.kind) {
        case PartKind::stick:
            taper(cr, pts[0], pts[1], p.a, p.b, s);
            break;
        case PartKind::oval:
            ellipse(cr, pts[0].x, pts[0].y, p.a, p.b, s);
            break;
        case PartKind::polygon:
            polygon(cr, pts, s);
            break;
        case PartKind::smooth:
            smoothShape(cr, pts, s);
            break;
        case PartKind::box:
            roundedRect(cr, pts[0].x, pts[0].y, p.a, p.b, p.c, s);
            break;
        case PartKind::curve:
            outlinedStroke(cr, pts, p.a, c);
            break;
        case PartKind::stroke:
            polyline(cr, pts, p.a, c);
            break;
        case PartKind::spikes: {
            int count = static_cast<int>(p.c);
            for (int k = 0; k < count; ++k) {
                // Spikes stand in the middle of equal steps: 5 of them from 60 to 180 give steps
                // of 24 and centres at 72, 96, 120, 144 and 168.
                double x = pts[0].x + (pts[1].x - pts[0].x) * (k + 0.5) / count;
                for (double side : {-1.0, 1.0})
                    polygon(cr, {{x - p.b * 0.6, side * (p.a - 4)}, {x, side * (p.a + p.b)}, {x + p.b * 0.6, side * (p.a - 4)}},
                            Style{c, kLine - 1.5, kOutline, 0.2});
            }
            break;
        }
        case PartKind::glow: {
            // Wide and faint first, narrow and solid last, as each layer covers the one below: r =
            // 12 gives 27.6, 19.2, 12 and a white core of 6.6.
            Point a = pts[0], b = pts[1];
            taper(cr, a, b, p.a * 2.3, p.a * 2.3, flat(c.withAlpha(0.22), 0));
            taper(cr, a, b, p.a * 1.6, p.a * 1.6, flat(c.withAlpha(0.4), 0));
            taper(cr, a, b, p.a, p.a, flat(c, 0));
            taper(cr, {a.x, a.y}, {b.x - 4, b.y}, p.a * 0.55, p.a * 0.55, flat(Colour::hex(0xffffff), 0));
            break;
        }
        case PartKind::star: {
            std::vector<Point> star;
            for (int k = 0; k < 10; ++k) {
                double ang = (-90 + k * 36) * M_PI / 180.0;
                double r = k % 2 ? p.a * 0.45 : p.a;
                star.push_back({pts[0].x + std::cos(ang) * r, pts[0].y + std::sin(ang) * r});
            }
            polygon(cr, star, Style{c, p.a > 14 ? kLine : 3.5, kOutline, 0.2});
            break;
        }
        case PartKind::ring: {
            auto path = [&](cairo_t* c2) { pathEllipse(c2, pts[0].x, pts[0].y, p.a, p.b); };
            cairo_save(cr);
            cairo_new_path(cr);
            path(cr);
            cairo_set_line_width(cr, p.c + 2 * kLine);
            setColour(cr, kOutline);
            cairo_stroke(cr);
            // cairo_stroke clears the path, so the ellipse has to be laid down again for the
            // coloured pass.
            path(cr);
            cairo_set_line_width(cr, p.c);
            setColour(cr, c);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
        case PartKind::strings:
            clipped(cr, [&](cairo_t* c2) { pathEllipse(c2, pts[0].x, pts[0].y, p.a, p.b); }, [&] {
                for (double x = pts[0].x - p.a; x <= pts[0].x + p.a; x += p.c)
                    line(cr, {x, pts[0].y - p.b}, {x, pts[0].y + p.b}, 2.2, c);
                for (double y = pts[0].y - p.b; y <= pts[0].y + p.b; y += p.c)
                    line(cr, {pts[0].x - p.a, y}, {pts[0].x + p.a, y}, 2.2, c);
            });
            break;
        case PartKind::mesh:
            clipped(cr, [&](cairo_t* c2) { pathRoundedRect(c2, pts[0].x, pts[0].y, p.a, p.b, 6); }, [&] {
                for (double x = pts[0].x; x <= pts[0].x + p.a; x += p.c)
                    line(cr, {x, pts[0].y}, {x, pts[0].y + p.b}, 2.5, c);
                for (double y = pts[0].y; y <= pts[0].y + p.b; y += p.c)
                    line(cr, {pts[0].x, y}, {pts[0].x + p.a, y}, 2.5, c);
            });
            break;
        case PartKind::spiral: {
            Point o = pts[0];
            ellipse(cr, o.x, o.y, p.a, p.a, Style{c, kLine, kOutline, 0.0});
            std::vector<Point> sp;
            for (double t = 0; t < 3.2 * 2 * M_PI; t += 0.15) {
                double r = p.a * 0.92 * t / (3.2 * 2 * M_PI);
                sp.push_back({o.x + std::cos(t) * r, o.y + std::sin(t) * r});
            }
            clipped(cr, [&](cairo_t* c2) { pathEllipse(c2, o.x, o.y, p.a - 2, p.a - 2); },
                    [&] { polyline(cr, sp, p.a * 0.2, slotColour(w, kSecond)); });
            // The spiral may come within 2 of the edge and this stroke reaches 3 inwards, so
            // painting it last covers the spiral's cut edge.
            cairo_save(cr);
            cairo_new_path(cr);
            pathEllipse(cr, o.x, o.y, p.a, p.a);
            setColour(cr, kOutline);
            cairo_set_line_width(cr, kLine);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
    }
}
}  // namespace

void paintWeapon(cairo_t* cr, const WeaponShape& weapon, Point grip, double angleDegrees, double scale) {
    cairo_save(cr);
    // A point is scaled first, then rotated, then moved, so the weapon's origin lands on grip at
    // any scale.
    cairo_translate(cr, grip.x, grip.y);
    cairo_rotate(cr, angleDegrees * M_PI / 180.0);
    cairo_scale(cr, scale, scale);
    for (const Part& p : weapon.parts) paintPart(cr, weapon, p);
    cairo_restore(cr);
}

void paintTrail(cairo_t* cr, const WeaponShape& weapon, bool swingA, double u0, double u1, double fadeStart,
                double fadeEnd) {
    constexpr int kSamples = 32;
    constexpr int kLayers = 22;
    constexpr double kLayerAlpha = 0.075;
    double outer = weapon.reach + 6;
    // With a reach of 215 the band lies between 90.3 and 221 at its thickest.
    double inner = std::max(40.0, weapon.reach * 0.42);
    auto along = [&](double u) { return std::clamp((u - fadeStart) / (fadeEnd - fadeStart), 0.0, 1.0); };
    auto edge = [&](double u, bool outside) {
        SwingPose pose = swingAt(swingA, u);
        // The band thickens towards the leading end.
        double radius = outside ? outer : outer - (outer - inner) * (0.15 + 0.85 * along(u));
        return offset(gripPoint(pose), direction(pose.weaponAngle), radius);
    };
    // Layers that each start later along the swing pile up towards the leading end: the trail
    // fades from nothing at its tail to bright at the weapon, the same along the whole swing
    // whichever part of it this picture holds.
    for (int layer = 0; layer < kLayers; ++layer) {
        // Layers due to start before u0 are clamped to it, not skipped, which makes two pictures
        // match where they meet. With the default fade, layers 0 to 11 start by 0.485: all twelve
        // reach the end of a picture of [0, 0.5], and all twelve begin at 0.5 in the next one.
        // Starts never decrease, so the break below loses no layer.
        double start = std::max(u0, fadeStart + (fadeEnd - fadeStart) * layer / kLayers);
        if (start >= u1) break;
        cairo_save(cr);
        cairo_new_path(cr);
        for (int i = 0; i <= kSamples; ++i) {
            Point p = edge(start + (u1 - start) * i / kSamples, true);
            if (i == 0) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
        }
        // Returning along the inner edge in reverse closes the band without crossing itself.
        for (int i = kSamples; i >= 0; --i) {
            Point p = edge(start + (u1 - start) * i / kSamples, false);
            cairo_line_to(cr, p.x, p.y);
        }
        cairo_close_path(cr);
        // Where all 22 layers overlap, the opacity builds up to 1 - 0.925^22, about 0.82.
        setColour(cr, weapon.trail.withAlpha(kLayerAlpha));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // A crisp bright rim along the tip's path, over the brighter part of the trail.
    std::vector<Point> rim;
    // The rim waits until 35% of the fade, so a picture that ends earlier gets no rim points.
    double rimStart = std::max(u0, fadeStart + (fadeEnd - fadeStart) * 0.35);
    for (int i = 0; i <= kSamples && rimStart < u1; ++i) {
        double u = rimStart + (u1 - rimStart) * i / kSamples;
        Point p = edge(u, true);
        rim.push_back(offset(p, direction(swingAt(swingA, u).weaponAngle), -3));
    }
    polyline(cr, rim, 5, weapon.trail.withAlpha(0.7));
}

}  // namespace content::actors
