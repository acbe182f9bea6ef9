// A collider's shape expressed in its body's frame, in metres, split into pieces Box2D accepts:
// circles, convex polygons of at most 8 vertices, two-sided segments.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/box2d/units.h"
#include "platform/physics.h"

namespace platform::box2d {

// A piece's points, held in place: no piece has more than Box2D's polygon limit, so building a
// shape again (a moved or rescaled collider) asks the heap for nothing.
class PiecePoints {
public:
    static constexpr std::size_t kCapacity = b2_maxPolygonVertices;
    PiecePoints() = default;
    PiecePoints(std::initializer_list<b2Vec2> points) { assign(points.begin(), points.end()); }
    PiecePoints(const std::vector<b2Vec2>& points) { assign(points.begin(), points.end()); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const b2Vec2* data() const { return items_.data(); }
    const b2Vec2* begin() const { return items_.data(); }
    const b2Vec2* end() const { return items_.data() + size_; }
    const b2Vec2& operator[](std::size_t i) const { return items_[i]; }

private:
    template <class It>
    void assign(It first, It last) {
        for (size_ = 0; first != last && size_ < kCapacity; ++first) items_[size_++] = *first;
    }
    std::array<b2Vec2, kCapacity> items_{};
    std::size_t size_ = 0;
};

struct ShapePiece {
    enum class Kind { Circle, Polygon, Segment } kind = Kind::Circle;
    PiecePoints points;  // circle: its centre; polygon: counter-clockwise hull; segment: 2
    float radius = 0;
};

struct ColliderGeometry {
    std::vector<ShapePiece> pieces;
    bool finite = true;  // false: the transform held NaN or infinity, nothing was built
    bool sameAs(const ColliderGeometry& other) const;
};

// The frame a collider is attached in: its body's world origin and rotation (degrees).
struct BodyFrame {
    Vec2 origin{};
    float rotation = 0;
};

// Builds the collider's pieces as they stand now (transform, scale, offset, size). Parts that
// Box2D cannot take (degenerate outlines, zero sizes) are left out and described in `problem`.
ColliderGeometry buildGeometry(const Collider2D& collider, BodyFrame frame, std::string& problem);
// The same into `out`, whose storage is reused.
void buildGeometry(const Collider2D& collider, BodyFrame frame, std::string& problem, ColliderGeometry& out);

// Splits a simple polygon (metres, either winding) into triangles; exposed for tests.
std::vector<std::vector<b2Vec2>> triangulate(std::vector<b2Vec2> polygon);

// The convex hull (counter-clockwise) of the points after merging ones closer than Box2D's slop;
// empty when it has no area Box2D can take.
std::vector<b2Vec2> convexHull(const std::vector<b2Vec2>& points);

}  // namespace platform::box2d
