// A collider's shape expressed in its body's frame, in metres, split into pieces Box2D accepts:
// circles, convex polygons of at most 8 vertices, two-sided segments.
#pragma once

#include <string>
#include <vector>

#include "platform/box2d/units.h"
#include "platform/physics.h"

namespace platform::box2d {

struct ShapePiece {
    enum class Kind { Circle, Polygon, Segment } kind = Kind::Circle;
    std::vector<b2Vec2> points;  // circle: its centre; polygon: counter-clockwise hull; segment: 2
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

// Splits a simple polygon (metres, either winding) into triangles; exposed for tests.
std::vector<std::vector<b2Vec2>> triangulate(std::vector<b2Vec2> polygon);

// The convex hull (counter-clockwise) of the points after merging ones closer than Box2D's slop;
// empty when it has no area Box2D can take.
std::vector<b2Vec2> convexHull(const std::vector<b2Vec2>& points);

}  // namespace platform::box2d
