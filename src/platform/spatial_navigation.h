// Which control the arrow keys and the d-pad move to: the one nearest in that direction, judged on
// the controls' rectangles on the screen. Plain geometry, so layouts and tests can ask it too.
#pragma once

#include <optional>
#include <vector>

#include "platform/math.h"

namespace platform {

enum class Direction { Left, Right, Up, Down };

class SpatialNavigation {
public:
    // The index of the rectangle to move to from `from` in `direction` (screen rectangles, y up),
    // or nothing when none lies that way. A rectangle lies that way when its centre is further
    // along than `from`'s; among those, one in the same row (or column) beats one off to the side,
    // and the nearer beats the farther.
    static std::optional<std::size_t> nearest(Rect from, Direction direction, const std::vector<Rect>& candidates);

    // The index of the rectangle whose centre is nearest to `point` (where the focus first appears).
    static std::optional<std::size_t> closestTo(Vec2 point, const std::vector<Rect>& candidates);

    static Vec2 centre(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
};

}  // namespace platform
