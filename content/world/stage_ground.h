#pragma once
// The ground of a stage, drawn in perspective rather than as flat bands: a floor plane seen from
// above at a slant, lines and shapes painted on it, scattered texture that grows towards the
// viewer, the walkers' contact shadow and the darkening towards the screen's lower edge.
#include <cairo.h>

#include <functional>
#include <vector>

#include "world/stage_art.h"

namespace world::ground {

// A floor plane between a far edge and a near edge of the screen (world y), its parallel lines
// running towards a vanishing point on the horizon. Floor point (u, v): u is the world x where a
// line meets the far edge, v the depth from 0 (far edge) to 1 (near edge).
struct Floor {
    double farY = -0.25, nearY = -1.12, horizonY = 0.6, vanishX = 0;
    // Pixel offset of the canvas: floor points land on a canvas whose centre sits at world (cx, cy).
    double width = kBackgroundWidth, height = kBackgroundHeight, cx = 0, cy = 0;

    double scale(double v) const;  // how much larger things look at depth v than at the far edge
    double worldY(double v) const;
    Point at(double u, double v) const;  // canvas pixel
    double depthAt(double worldY) const;  // inverse of worldY
};

// A line painted on the floor (straight on the floor, so straight on screen).
void line(cairo_t* cr, const Floor& f, double u0, double v0, double u1, double v1, double width, const Colour& c);
// Part of a circle painted on the floor, centre (u, v), radius r in far-edge units, from..to in
// radians (0 points along +u). `depthPerUnit` turns a far-edge unit into depth.
void arc(cairo_t* cr, const Floor& f, double u, double v, double r, double depthPerUnit, double from, double to,
         double width, const Colour& c);
// A filled floor shape through the given floor points (u, v).
void shape(cairo_t* cr, const Floor& f, const std::vector<Point>& uv, const content::Style& style);

// Calls mark(pixel, size) for `count` points spread over the floor between depths v0 and v1 and
// widths u0..u1, sizes growing with nearness. The spread is fixed by `seed`: pictures stay the same.
void scatter(const Floor& f, int count, double u0, double u1, double v0, double v1, double seed,
             const std::function<void(Point at, double size, int i)>& mark);

// The walkers' contact shadow: a soft dark strip centred on pixel row y.
void laneShadow(cairo_t* cr, double width, double y, double thickness, double strength = 0.35);
// Darkens the picture smoothly from pixel row `from` down to its lower edge.
void bottomShade(cairo_t* cr, double width, double height, double from, double strength = 0.4);
// A smooth vertical sky: the colours spread from top to bottom of the box, no seams.
void skyGradient(cairo_t* cr, double x, double y, double w, double h, const std::vector<Colour>& colours);

}  // namespace world::ground
