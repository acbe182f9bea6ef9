/*
 * Turns floor points (u, v) into canvas pixels and paints on the result. Everything on the floor
 * goes through Floor::at, which takes both its sideways spread and its height from Floor::scale,
 * so the two always shrink together. Lines, arcs, shapes and scattered marks map their points
 * first and then draw in plain pixels. The strips and gradients at the end take pixel rows and
 * know nothing of the floor. No state is kept between calls.
 */
#include "world/stage_ground.h"

#include <cmath>

#include "common/drawing.h"

namespace world::ground {

namespace {

// Depth ratio: how much nearer the near edge is than the far one, from where the edges sit
// against the horizon.
double nearRatio(const Floor& f) { return (f.horizonY - f.nearY) / (f.horizonY - f.farY); }

// Width is in pixels and the same along the whole path. The colour, width, cap and join stay set
// on cr afterwards.
void strokePath(cairo_t* cr, const std::vector<Point>& pts, double width, const Colour& c) {
    if (pts.size() < 2) return;
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    content::setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A small fixed sequence in [0, 1): the same pictures every run.
double spread(double i, double seed) {
    double v = std::sin(i * 12.9898 + seed * 78.233) * 43758.5453;
    // Subtracting the floor, rather than truncating, keeps negative values in range too: -2.3
    // becomes 0.7.
    return v - std::floor(v);
}

}  // namespace

double Floor::scale(double v) const {
    // Perspective-correct: equal steps of depth shrink towards the far edge.
    const double k = 1.0 - 1.0 / nearRatio(*this);
    // Gives 1 at v = 0 and nearRatio at v = 1. With the default edges that is 1.72 / 0.85, about
    // 2.02.
    return 1.0 / (1.0 - v * k);
}

double Floor::worldY(double v) const { return horizonY - (horizonY - farY) * scale(v); }

// Solves worldY for v. wy must lie below the horizon: at horizonY itself s is 0 and the division
// breaks down.
double Floor::depthAt(double wy) const {
    const double s = (horizonY - wy) / (horizonY - farY);
    const double k = 1.0 - 1.0 / nearRatio(*this);
    return (1.0 - 1.0 / s) / k;
}

Point Floor::at(double u, double v) const {
    // The distance from vanishX grows with the scale, which makes lines of constant u meet there.
    const double wx = vanishX + (u - vanishX) * scale(v);
    return {width / 2.0 + (wx - cx) * kPpu, height / 2.0 - (worldY(v) - cy) * kPpu};
}

void line(cairo_t* cr, const Floor& f, double u0, double v0, double u1, double v1, double width, const Colour& c) {
    strokePath(cr, {f.at(u0, v0), f.at(u1, v1)}, width, c);
}

void arc(cairo_t* cr, const Floor& f, double u, double v, double r, double depthPerUnit, double from, double to,
         double width, const Colour& c) {
    std::vector<Point> pts;
    // 48 straight pieces pass for a curve; every point is projected singly, so the circle flattens
    // correctly.
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        pts.push_back(f.at(u + r * std::cos(a), v + r * depthPerUnit * std::sin(a)));
    }
    strokePath(cr, pts, width, c);
}

void shape(cairo_t* cr, const Floor& f, const std::vector<Point>& uv, const content::Style& style) {
    std::vector<Point> pts;
    // Only corners are projected, which is enough because straight floor edges stay straight on
    // screen.
    for (const Point& p : uv) pts.push_back(f.at(p.x, p.y));
    content::polygon(cr, pts, style);
}

void scatter(const Floor& f, int count, double u0, double u1, double v0, double v1, double seed,
             const std::function<void(Point, double, int)>& mark) {
    for (int i = 0; i < count; ++i) {
        const double u = u0 + (u1 - u0) * spread(i, seed);
        // The shifted index and seed keep depth from following u, which would line the marks up.
        const double v = v0 + (v1 - v0) * spread(i + 0.5, seed + 1.7);
        mark(f.at(u, v), f.scale(v), i);
    }
}

void laneShadow(cairo_t* cr, double width, double y, double thickness, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - thickness / 2, 0, y + thickness / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    // Darkest a little above the middle of the strip.
    cairo_pattern_add_color_stop_rgba(p, 0.45, 0, 0, 0, strength);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, 0, y - thickness / 2, width, thickness);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference, so this releases ours.
    cairo_pattern_destroy(p);
}

void bottomShade(cairo_t* cr, double width, double height, double from, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, from, 0, height);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.03, 0.08, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.03, 0.08, strength);
    cairo_rectangle(cr, 0, from, width, height - from);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void skyGradient(cairo_t* cr, double x, double y, double w, double h, const std::vector<Colour>& colours) {
    if (colours.empty()) return;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    for (size_t i = 0; i < colours.size(); ++i) {
        const Colour& c = colours[i];
        // A single colour would otherwise divide by zero.
        const double at = colours.size() == 1 ? 0 : static_cast<double>(i) / (colours.size() - 1);
        cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
    }
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace world::ground
