/*
 * Draws and recolours ARGB32 pictures with cairo. A Canvas owns one image surface and its context,
 * while the free functions draw through a raw context. Filled shapes go through drawShape to
 * fillWithShade, which calls the matching path builder whenever it needs the shape again; lines,
 * arcs and text paint directly. Cairo's save and restore do not cover the current path, so the
 * painting functions start from a cleared one.
 */
#include "common/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace content {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo returns an error surface rather than null, so a bad size shows up in the status.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
    cr_ = cairo_create(surface_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& o) noexcept : width_(o.width_), height_(o.height_), surface_(o.surface_), cr_(o.cr_) {
    // The source gives up both pointers, so its destructor releases nothing and the cairo objects
    // keep a single owner.
    o.surface_ = nullptr;
    o.cr_ = nullptr;
}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
    if (this != &o) {
        this->~Canvas();
        width_ = o.width_;
        height_ = o.height_;
        surface_ = o.surface_;
        cr_ = o.cr_;
        o.surface_ = nullptr;
        o.cr_ = nullptr;
    }
    return *this;
}

void Canvas::applyPalette(Palette palette) {
    // Pending drawing must reach memory before the raw pixels are read, and mark_dirty below tells
    // cairo that they changed behind its back.
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 0) continue;
            // Cairo stores premultiplied alpha: unpremultiply, filter, premultiply again.
            double af = a / 255.0;
            // The filter sees an opaque colour and the pixel keeps its own alpha. A red of 128
            // stored with alpha 128 is read as 1.0; scaling the clamped result by the same alpha
            // keeps a channel from exceeding it, as premultiplied storage demands.
            Colour c{((p >> 16) & 0xff) / 255.0 / af, ((p >> 8) & 0xff) / 255.0 / af, (p & 0xff) / 255.0 / af, 1.0};
            Colour m = content::applyPalette(c, palette);
            auto channel = [&](double v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * af * 255.0));
            };
            row[x] = (a << 24) | (channel(m.r) << 16) | (channel(m.g) << 8) | channel(m.b);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

void Canvas::paint(const Canvas& other, double x, double y, double scale, double alpha) {
    cairo_save(cr_);
    // Translating before scaling keeps x and y in the context's own units, unaffected by scale.
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, other.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

Box Canvas::contentBounds() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // The box starts inside out, so the first visible pixel sets all four edges. x1 still at -1
    // means nothing was found; the + 1 below makes a lone pixel a 1 by 1 box.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Adds a unit circle under a scaled transform, then restores the transform so a later stroke has
// an even width instead of stretching with the ellipse. Radii of zero or less add nothing, as a
// zero scale would put the context into an error state.
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Half the shorter side is the largest radius that fits: a 100x40 box asked for 30 gets 20.
    // Cairo joins the four arcs with straight edges.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pathPolygon(cairo_t* cr, const std::vector<Point>& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void pathSmooth(cairo_t* cr, const std::vector<Point>& p, double tension) {
    size_t n = p.size();
    if (n < 3) return pathPolygon(cr, p);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    // At tension 1 a control point lies a sixth of the distance between the neighbours away from
    // its point: neighbours 60 apart give a handle of 10. Indexes wrap to close the curve, and + n
    // keeps the unsigned subtraction from wrapping at i = 0.
    double k = tension / 6.0;
    for (size_t i = 0; i < n; ++i) {
        const Point& p0 = p[(i + n - 1) % n];
        const Point& p1 = p[i];
        const Point& p2 = p[(i + 1) % n];
        const Point& p3 = p[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                       p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void pathTaper(cairo_t* cr, Point a, Point b, double ra, double rb) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    // Coinciding ends have no direction, so the larger circle stands in and the division by len is
    // avoided.
    if (len < 1e-6) return pathEllipse(cr, a.x, a.y, std::max(ra, rb), std::max(ra, rb));
    double ang = std::atan2(dy, dx);
    // Tangent lines between two circles; the small correction keeps unequal ends smooth.
    double off = std::asin(std::clamp((ra - rb) / len, -1.0, 1.0));
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x, b.y, rb, ang - M_PI / 2 - off, ang + M_PI / 2 + off);
    cairo_arc(cr, a.x, a.y, ra, ang + M_PI / 2 + off, ang + 3 * M_PI / 2 - off);
    cairo_close_path(cr);
}

// Equal radii make the angle correction zero, leaving two half circles joined by parallel sides.
void pathCapsule(cairo_t* cr, Point a, Point b, double r) { pathTaper(cr, a, b, r, r); }

// Paints the whole shape in the shade colour, clips to it, then paints the lit colour over a copy
// moved up and left, leaving a shaded rim at the lower right. With shading, build runs three times
// and must add the same path each time, because clipping and filling use the path up.
void fillWithShade(cairo_t* cr, const Style& style, void (*build)(cairo_t*, const void*), const void* data) {
    cairo_save(cr);
    cairo_new_path(cr);
    build(cr, data);
    if (style.shadeAmount > 0) {
        double x0, y0, x1, y1;
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        // A 100x50 shape gets 0.16 * 50 = 8, so the lit copy moves 8 up and 4.4 left.
        double shift = style.shadeShift > 0 ? style.shadeShift : 0.16 * std::min(x1 - x0, y1 - y0);
        setColour(cr, style.fill.shade(style.shadeAmount));
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        cairo_translate(cr, -shift * 0.55, -shift);
        cairo_new_path(cr);
        build(cr, data);
        setColour(cr, style.fill);
        cairo_fill(cr);
        cairo_reset_clip(cr);
        // Drops the shape's clip and the shift, so the outline lands at the true position with its
        // outer half visible.
        cairo_restore(cr);
        cairo_save(cr);
        cairo_new_path(cr);
        build(cr, data);
    } else {
        setColour(cr, style.fill);
        cairo_fill_preserve(cr);
    }
    if (style.outline > 0) {
        setColour(cr, style.outlineColour);
        cairo_set_line_width(cr, style.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Without an outline the preserved path is still there, and restore would let it leak into the
    // next drawing.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Style& s) {
    drawShape(cr, s, [&](cairo_t* c) { pathEllipse(c, cx, cy, rx, ry); });
}
void circle(cairo_t* cr, double cx, double cy, double r, const Style& s) { ellipse(cr, cx, cy, r, r, s); }
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, const Style& s) {
    drawShape(cr, s, [&](cairo_t* c) { pathRoundedRect(c, x, y, w, h, radius); });
}
void polygon(cairo_t* cr, const std::vector<Point>& pts, const Style& s) {
    drawShape(cr, s, [&](cairo_t* c) { pathPolygon(c, pts); });
}
void smoothShape(cairo_t* cr, const std::vector<Point>& pts, const Style& s) {
    drawShape(cr, s, [&](cairo_t* c) { pathSmooth(c, pts); });
}
void capsule(cairo_t* cr, Point a, Point b, double r, const Style& s) {
    drawShape(cr, s, [&](cairo_t* c) { pathCapsule(c, a, b, r); });
}
void taper(cairo_t* cr, Point a, Point b, double ra, double rb, const Style& s) {
    drawShape(cr, s, [&](cairo_t* c) { pathTaper(c, a, b, ra, rb); });
}

void line(cairo_t* cr, Point a, Point b, double width, const Colour& colour) { polyline(cr, {a, b}, width, colour); }

void polyline(cairo_t* cr, const std::vector<Point>& pts, double width, const Colour& colour) {
    if (pts.size() < 2) return;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void arc(cairo_t* cr, double cx, double cy, double r, double from, double to, double width, const Colour& colour) {
    cairo_save(cr);
    cairo_new_path(cr);
    // Angles are in radians and, with y down, grow clockwise on screen.
    cairo_arc(cr, cx, cy, r, from, to);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, const Colour& colour, Align align,
          bool bold, double outline) {
    cairo_save(cr);
    cairo_select_font_face(cr, "League Spartan", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    // Measured once font and size are set, since alignment depends on both.
    cairo_text_extents(cr, s.c_str(), &ext);
    double left = x;
    if (align == Align::centre) left = x - ext.x_advance / 2;
    if (align == Align::right) left = x - ext.x_advance;
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, s.c_str());
    // Stroked first so the fill covers the inner half: an outline of 6 shows as 3 around the
    // letters.
    if (outline > 0) {
        setColour(cr, kOutline);
        cairo_set_line_width(cr, outline);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace content
