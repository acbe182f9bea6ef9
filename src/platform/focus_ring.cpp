/*
 * Works out the shape of a focus ring around a button and turns it into triangles. focusRingShape
 * takes the area the button's picture really covers and estimates its corner radius from the
 * picture's alpha, through a cache that reads each texture region once. focusRingBand then traces
 * that shape at two distances and fills the strip between them. Both traces must have the same
 * number of points, as they are joined index by index.
 */
#include "platform/focus_ring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "platform/image_codec.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {
namespace {

constexpr int kSegmentsPerCorner = 12;
// A point on a corner's arc lies this far in from the corner along each axis, per unit of radius.
const float kDiagonalInset = 1 - std::numbers::sqrt2_v<float> / 2;

// Corner radii in pixels, by texture and region: a picture is read once, on its first focus.
float cachedCornerRadius(const Sprite& sprite) {
    // A picture that cannot be read is stored too, with radius 0, so a failed decode is not tried
    // again on each focus.
    static std::map<std::pair<std::uint64_t, std::array<int, 4>>, float> known;
    const Texture& texture = *sprite.texture();
    const Rect r = sprite.region();
    const auto key = std::make_pair(texture.id(), std::array<int, 4>{static_cast<int>(r.x), static_cast<int>(r.y),
                                                                     static_cast<int>(r.w), static_cast<int>(r.h)});
    if (const auto it = known.find(key); it != known.end()) return it->second;
    float radius = 0;
    // Pixels held in memory are used first; the source file is decoded only when there are none.
    if (!texture.pixels().empty()) {
        radius = opaqueCornerRadius(texture.pixels(), texture.width(), texture.height(), r);
    } else if (!texture.sourcePath().empty()) {
        if (const auto image = decodeImageFile(texture.sourcePath()))
            radius = opaqueCornerRadius(image->rgba, image->width, image->height, r);
    }
    known.emplace(key, radius);
    return radius;
}

// The area an image draws inside its rectangle (its own space).
Rect drawnArea(const Image& image) {
    const Rect rect = image.rectTransform().rect();
    const Vec2 size = image.sprite().size();
    if (!image.preserveAspect() || size.x <= 0 || size.y <= 0) return rect;
    // The largest scale that fits both ways, with the rest split evenly. A 50 by 50 sprite in a
    // 200 by 100 rectangle gets k = 2, so it covers 100 by 100 with 50 left free on either side.
    const float k = std::min(rect.w / size.x, rect.h / size.y);
    return {rect.x + (rect.w - size.x * k) / 2, rect.y + (rect.h - size.y * k) / 2, size.x * k, size.y * k};
}

// The outline grown by `by`, walking round the corners counter-clockwise from the right side.
std::vector<Vec2> outline(const FocusRingShape& s, float by) {
    std::vector<Vec2> points;
    const bool square = s.radius.x <= 0 || s.radius.y <= 0;
    const Vec2 signs[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 sign = signs[corner];
        if (square) {
            // With no radius, each corner is one point pushed out along both axes, so the ring
            // stays sharp.
            points.push_back({s.centre.x + sign.x * (s.half.x + by), s.centre.y + sign.y * (s.half.y + by)});
            continue;
        }
        // The arc centre does not move with `by`; only the radius grows, which keeps round corners
        // concentric. With half 10, radius 4 and `by` 2, the centre is at 6 and the side at 6 + 6
        // = 12.
        const Vec2 arcCentre{s.centre.x + sign.x * (s.half.x - s.radius.x), s.centre.y + sign.y * (s.half.y - s.radius.y)};
        for (int i = 0; i <= kSegmentsPerCorner; ++i) {
            // Corner number plus fraction, in quarter turns: corner 1 at i = 6 gives 1.5 quarters,
            // or 135 degrees.
            const float angle = (static_cast<float>(corner) + static_cast<float>(i) / kSegmentsPerCorner) *
                                std::numbers::pi_v<float> / 2;
            points.push_back({arcCentre.x + (s.radius.x + by) * std::cos(angle),
                              arcCentre.y + (s.radius.y + by) * std::sin(angle)});
        }
    }
    return points;
}

}  // namespace

// Steps diagonally inward from each corner to the first pixel at least half opaque, then turns the
// shortest of the four distances into a radius. Three clear pixels give 3 / 0.293, about 10.2. One
// square corner is enough to make the result 0.
float opaqueCornerRadius(const std::vector<std::uint8_t>& rgba, int width, int height, Rect region) {
    const int x0 = std::max(0, static_cast<int>(region.x)), y0 = std::max(0, static_cast<int>(region.y));
    const int x1 = std::min(width, static_cast<int>(region.x + region.w)) - 1;
    const int y1 = std::min(height, static_cast<int>(region.y + region.h)) - 1;
    // An empty region, or a buffer too small for the stated size, counts as square.
    if (x1 < x0 || y1 < y0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return 0;
    // Half the shorter side, rounded down: no corner can be rounder, so it limits both the walk
    // and the result.
    const int reach = (std::min(x1 - x0, y1 - y0) + 1) / 2;
    const auto opaque = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] >= 128; };
    int inset = reach;
    for (const auto [cx, cy, dx, dy] : {std::array{x0, y0, 1, 1}, std::array{x1, y0, -1, 1}, std::array{x0, y1, 1, -1},
                                        std::array{x1, y1, -1, -1}}) {
        int t = 0;
        while (t < reach && !opaque(cx + dx * t, cy + dy * t)) ++t;
        inset = std::min(inset, t);
    }
    return std::min(static_cast<float>(inset) / kDiagonalInset, static_cast<float>(reach));
}

FocusRingShape focusRingShape(const Button& button) {
    const Vec3 scale = button.transform().lossyScale();
    Rect area = button.rectTransform().rect();
    float radius = 0;
    const auto* image = dynamic_cast<const Image*>(button.targetGraphic());
    if (!image) image = button.gameObject().getComponent<Image>();
    // A picture on another object has its own rectangle, so it is not used; the ring then follows
    // the button's rectangle with square corners.
    if (image && &image->gameObject() == &button.gameObject() && image->sprite().valid()) {
        area = drawnArea(*image);
        const Rect region = image->sprite().region();
        // Pixels to the area's units, the same both ways when the picture keeps its proportions.
        radius = cachedCornerRadius(image->sprite()) * std::min(area.w / region.w, area.h / region.h);
    }
    FocusRingShape shape;
    shape.centre = {(area.x + area.w / 2) * scale.x, (area.y + area.h / 2) * scale.y};
    // A mirrored button has a negative scale: sizes take its absolute value, while the centre
    // above keeps the sign so that it lands on the mirrored side.
    shape.half = {area.w / 2 * std::fabs(scale.x), area.h / 2 * std::fabs(scale.y)};
    shape.radius = {std::min(radius * std::fabs(scale.x), shape.half.x), std::min(radius * std::fabs(scale.y), shape.half.y)};
    return shape;
}

std::vector<Vec2> focusRingBand(const FocusRingShape& shape, float from, float to) {
    const auto inner = outline(shape, from), outer = outline(shape, to);
    std::vector<Vec2> triangles;
    triangles.reserve(inner.size() * 6);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // Wraps from the last point to the first to close the ring. Each step adds a quad as two
        // triangles, so the 52 points of a rounded shape give 312 vertices and the 4 of a square
        // one give 24.
        const std::size_t j = (i + 1) % inner.size();
        triangles.insert(triangles.end(), {inner[i], outer[i], outer[j], inner[i], outer[j], inner[j]});
    }
    return triangles;
}

}  // namespace platform
