#include "platform/spatial_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// How far the gap to the side counts against the distance along: a step into the next row is
// taken only when nothing in the row is reasonably near.
constexpr float kSideWeight = 4.0f;
// Centres apart by less than this share of the smaller button's size along the direction are side
// by side, not one beyond the other.
constexpr float kBesideShare = 0.25f;

struct Axes {
    float along;     // how far the candidate's centre is beyond `from`'s, in the direction
    float beside;    // below this `along`, the two are side by side
    float sideGap;   // the gap between the two rectangles across the direction (0 when they overlap)
    float sideDrift; // how far the centres are apart across the direction
};

float spanGap(float a0, float a1, float b0, float b1) { return std::max(0.0f, std::max(a0, b0) - std::min(a1, b1)); }

Axes axes(Rect from, Rect to, Direction d) {
    const Vec2 a = SpatialNavigation::centre(from), b = SpatialNavigation::centre(to);
    switch (d) {
        case Direction::Right:
            return {b.x - a.x, std::min(from.w, to.w) * kBesideShare, spanGap(from.y, from.y + from.h, to.y, to.y + to.h), std::fabs(b.y - a.y)};
        case Direction::Left:
            return {a.x - b.x, std::min(from.w, to.w) * kBesideShare, spanGap(from.y, from.y + from.h, to.y, to.y + to.h), std::fabs(b.y - a.y)};
        case Direction::Up:
            return {b.y - a.y, std::min(from.h, to.h) * kBesideShare, spanGap(from.x, from.x + from.w, to.x, to.x + to.w), std::fabs(b.x - a.x)};
        case Direction::Down:
            return {a.y - b.y, std::min(from.h, to.h) * kBesideShare, spanGap(from.x, from.x + from.w, to.x, to.x + to.w), std::fabs(b.x - a.x)};
    }
    return {};
}

}  // namespace

std::optional<std::size_t> SpatialNavigation::nearest(Rect from, Direction direction, const std::vector<Rect>& candidates) {
    std::optional<std::size_t> best;
    float bestScore = std::numeric_limits<float>::max(), bestDrift = bestScore;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i] == from) continue;
        const Axes a = axes(from, candidates[i], direction);
        if (!(a.along > a.beside)) continue;
        const float score = a.along + kSideWeight * a.sideGap;
        // Equal scores: the one straighter ahead.
        if (score < bestScore || (score == bestScore && a.sideDrift < bestDrift)) {
            best = i;
            bestScore = score;
            bestDrift = a.sideDrift;
        }
    }
    return best;
}

std::optional<std::size_t> SpatialNavigation::closestTo(Vec2 point, const std::vector<Rect>& candidates) {
    std::optional<std::size_t> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Vec2 c = centre(candidates[i]);
        const float d = (c.x - point.x) * (c.x - point.x) + (c.y - point.y) * (c.y - point.y);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace platform
