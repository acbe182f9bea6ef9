#pragma once
// Cairo drawing for the cartoon look: a transparent canvas and outlined flat-colour shapes with
// one shade. Coordinates are cairo's: pixels, origin at the top-left, y down.
#include <cairo.h>

#include <string>
#include <type_traits>
#include <vector>

#include "common/colour.h"

namespace content {

struct Point {
    double x = 0, y = 0;
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// A transparent ARGB32 picture with its drawing context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Recolours every pixel through a palette filter (disco, slow motion, grey, silhouette).
    void applyPalette(Palette palette);
    // Draws another canvas onto this one, top-left at (x, y), scaled by `scale`.
    void paint(const Canvas& other, double x, double y, double scale = 1.0, double alpha = 1.0);
    // The smallest box holding every pixel with some opacity (empty when all transparent).
    Box contentBounds() const;

private:
    int width_ = 0, height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// How a shape is filled and outlined. shadeAmount 0 leaves it flat; shadeShift 0 picks a shift
// proportional to the shape's size (light comes from the upper left).
struct Style {
    Colour fill;
    double outline = 7.0;
    Colour outlineColour = kOutline;
    double shadeAmount = 0.25;
    double shadeShift = 0.0;
};

inline Style flat(Colour fill, double outline = 7.0) { return Style{fill, outline, kOutline, 0.0, 0.0}; }

void setColour(cairo_t* cr, const Colour& c);

// Path builders: they only add to the current path, so they compose.
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void pathPolygon(cairo_t* cr, const std::vector<Point>& points);
// A closed smooth curve through the points (Catmull-Rom turned into Béziers).
void pathSmooth(cairo_t* cr, const std::vector<Point>& points, double tension = 1.0);
// A stadium between two points: limbs, handles, shafts.
void pathCapsule(cairo_t* cr, Point a, Point b, double radius);
// A tapered limb: radius ra at a, rb at b.
void pathTaper(cairo_t* cr, Point a, Point b, double ra, double rb);

// Fills the current path with the style's colour and one shade, then outlines it. The path is
// rebuilt by calling `build` so it can be shifted for the shade.
template <typename Build>
void drawShape(cairo_t* cr, const Style& style, Build&& build);

// Convenience shapes built on drawShape.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Style& style);
void circle(cairo_t* cr, double cx, double cy, double r, const Style& style);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, const Style& style);
void polygon(cairo_t* cr, const std::vector<Point>& points, const Style& style);
void smoothShape(cairo_t* cr, const std::vector<Point>& points, const Style& style);
void capsule(cairo_t* cr, Point a, Point b, double radius, const Style& style);
void taper(cairo_t* cr, Point a, Point b, double ra, double rb, const Style& style);

// A stroked line with round caps (no fill, no shade): mouths, brows, details.
void line(cairo_t* cr, Point a, Point b, double width, const Colour& colour);
void polyline(cairo_t* cr, const std::vector<Point>& points, double width, const Colour& colour);
void arc(cairo_t* cr, double cx, double cy, double r, double from, double to, double width, const Colour& colour);

enum class Align { left, centre, right };
// Lettering in League Spartan (cairo toy text keeps it deterministic); y is the baseline.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, const Colour& colour,
          Align align = Align::centre, bool bold = true, double outline = 0.0);

// Implementation of the template: shade fill, lit fill shifted up-left and clipped, outline.
void fillWithShade(cairo_t* cr, const Style& style, void (*build)(cairo_t*, const void*), const void* data);

template <typename Build>
void drawShape(cairo_t* cr, const Style& style, Build&& build) {
    using B = std::remove_reference_t<Build>;
    fillWithShade(
        cr, style, [](cairo_t* c, const void* d) { (*static_cast<const B*>(d))(c); }, &build);
}

}  // namespace content
