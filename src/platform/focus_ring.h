// The outline of the keyboard focus ring: it follows the shape its button's picture draws — a
// circle round a round button, a pill round a pill, a plain frame round a square one — so the
// ring reads as part of the button. The renderer fills the bands this gives.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace platform {

class Button;

// A rounded rectangle in the button's own space at the button's scale (world units, not turned):
// its centre, half sizes and corner radii.
struct FocusRingShape {
    Vec2 centre;
    Vec2 half;
    Vec2 radius;  // (0, 0): square corners
};

// The radius of the rounded corners an RGBA picture (top row first) draws inside `region`, in
// pixels: from how far along each corner's diagonal its first opaque pixel lies (a square picture
// 0, a disc half its width). The smallest of the four corners.
float opaqueCornerRadius(const std::vector<std::uint8_t>& rgba, int width, int height, Rect region);

// The shape of what the button's picture draws: its target graphic's area (its proportions kept
// when the image keeps them) with the corners the picture shows; a plain rectangle without one.
FocusRingShape focusRingShape(const Button& button);

// The band between the shape's outline grown by `from` and grown by `to` (world units), as
// triangles, three points each, in the shape's space.
std::vector<Vec2> focusRingBand(const FocusRingShape& shape, float from, float to);

}  // namespace platform
