/*
 * Converts a collider's local points into its body's frame in metres and cuts the result into
 * pieces Box2D can hold. buildGeometry picks a branch by the collider's dynamic type and maps the
 * points through FrameMapper; boxes and polygons then go through addConvexPieces, which welds
 * near-equal points, tries a single convexHull and falls back to triangulate. Failure comes back
 * as text in problem rather than as an exception. The helpers keep no state between calls but
 * share one convention: counter-clockwise winding is positive.
 */
#include "platform/box2d/collider_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace platform::box2d {

namespace {

// Points closer than this are one point to Box2D (it welds at half the slop; stay above it).
constexpr float kWeld = b2_linearSlop;
constexpr float kMinArea = 1e-6f;  // m²; below this Box2D's centroid computation fails
constexpr float kSameTolerance = 1e-5f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a, 0
// when collinear.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float signedArea(const std::vector<b2Vec2>& poly) {
    float a = 0;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        a += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
    return a * 0.5f;
}

// Measures from the last point kept, not the last one read, so a run of tiny steps still leaves
// points behind: at 0, 0.6 and 1.2 times kWeld the middle one goes and the third stays. A closed
// outline also loses its end point when that meets the start.
std::vector<b2Vec2> weld(const std::vector<b2Vec2>& points, bool closed) {
    std::vector<b2Vec2> out;
    for (const b2Vec2& p : points)
        if (out.empty() || b2Distance(out.back(), p) >= kWeld) out.push_back(p);
    if (closed && out.size() > 1 && b2Distance(out.front(), out.back()) < kWeld) out.pop_back();
    return out;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, which stops triangulate
// from cutting an ear that another corner touches.
bool insideTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

bool segmentsCross(b2Vec2 a, b2Vec2 b, b2Vec2 c, b2Vec2 d) {
    const float d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool selfIntersecting(const std::vector<b2Vec2>& poly) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (segmentsCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return true;
        }
    return false;
}

// Takes a local point to world space, then into the body's frame: the body's origin is subtracted
// before its rotation is undone. Keeps a reference to the Transform, so it must not outlive it.
class FrameMapper {
public:
    FrameMapper(const Transform& t, BodyFrame frame) : transform_(t), frame_(frame) {}
    b2Vec2 operator()(Vec2 local) const {
        const Vec2 world = transform_.transformPoint(local);
        return toMetres(rotate(world - frame_.origin, -frame_.rotation));
    }

private:
    const Transform& transform_;
    BodyFrame frame_;
};

void addConvexPieces(std::vector<b2Vec2> outline, ColliderGeometry& geometry, std::string& problem) {
    outline = weld(outline, true);
    if (outline.size() < 3) {
        problem = "its outline has fewer than 3 distinct points";
        return;
    }
    const std::vector<b2Vec2> hull = convexHull(outline);
    const float area = std::fabs(signedArea(outline));
    // The areas agree only when the hull filled in no notch. A 2 by 2 m square with a 1 by 1 m
    // corner cut out has area 3 against a hull of 3.5, far over the 0.0003 tolerance, so it is
    // triangulated. The 1e-3 floor keeps the tolerance from vanishing for tiny outlines.
    const bool convex = !hull.empty() && std::fabs(signedArea(hull) - area) <= 1e-4f * std::max(area, 1e-3f);
    if (convex && hull.size() <= b2_maxPolygonVertices) {
        geometry.pieces.push_back({ShapePiece::Kind::Polygon, hull, 0});
        return;
    }
    // Also reached by convex outlines with more than b2_maxPolygonVertices corners. The crossing
    // test comes first because ear clipping assumes a simple outline.
    const auto triangles = selfIntersecting(outline) ? std::vector<std::vector<b2Vec2>>{} : triangulate(outline);
    if (triangles.empty()) {
        problem = "its outline crosses itself or has no area";
        return;
    }
    bool skipped = false;
    for (const auto& tri : triangles) {
        auto piece = convexHull(tri);
        if (piece.empty())
            skipped = true;  // a sliver; its neighbours cover the outline
        else
            geometry.pieces.push_back({ShapePiece::Kind::Polygon, std::move(piece), 0});
    }
    if (geometry.pieces.empty() && skipped) problem = "its outline has no area";
}

}  // namespace

bool ColliderGeometry::sameAs(const ColliderGeometry& other) const {
    if (pieces.size() != other.pieces.size()) return false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ShapePiece &a = pieces[i], &b = other.pieces[i];
        if (a.kind != b.kind || a.points.size() != b.points.size() || std::fabs(a.radius - b.radius) > kSameTolerance)
            return false;
        for (std::size_t k = 0; k < a.points.size(); ++k)
            if (std::fabs(a.points[k].x - b.points[k].x) > kSameTolerance ||
                std::fabs(a.points[k].y - b.points[k].y) > kSameTolerance)
                return false;
    }
    return true;
}

std::vector<b2Vec2> convexHull(const std::vector<b2Vec2>& input) {
    std::vector<b2Vec2> pts = input;
    std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> unique;
    for (const b2Vec2& p : pts) {
        // Tested against all kept points, not just the previous one: sorting by x can put a far
        // point between two that nearly coincide.
        const bool near = std::any_of(unique.begin(), unique.end(), [&](b2Vec2 q) { return b2Distance(p, q) < kWeld; });
        if (!near) unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    // Andrew's monotone chain; collinear points are dropped.
    std::vector<b2Vec2> hull(2 * unique.size());
    std::size_t k = 0;
    for (const b2Vec2& p : unique) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Walks back for the upper side. t keeps the finished lower side from being popped, and the
    // start point is added a second time, which the resize to k - 1 removes: a square ends with k
    // = 5 and 4 corners.
    for (std::size_t i = unique.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    hull.resize(k - 1);
    if (hull.size() < 3 || signedArea(hull) < kMinArea) return {};
    return hull;
}

std::vector<std::vector<b2Vec2>> triangulate(std::vector<b2Vec2> poly) {
    std::vector<std::vector<b2Vec2>> out;
    if (poly.size() < 3) return out;
    if (signedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    // Ear clipping: small outlines only, so the quadratic search is fine.
    while (poly.size() > 3) {
        bool clipped = false;
        const std::size_t n = poly.size();
        for (std::size_t i = 0; i < n; ++i) {
            const b2Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (insideTriangle(poly[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            // Erasing b shifts the indices, so the scan restarts on the shorter outline. Each cut
            // removes one corner: an L shape of 6 points gives 3 ears and a final triangle.
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only flat corners left means the rest has no area; anything else crosses itself.
            bool allFlat = true;
            for (std::size_t i = 0; i < poly.size() && allFlat; ++i) {
                const std::size_t m = poly.size();
                if (std::fabs(cross(poly[(i + m - 1) % m], poly[i], poly[(i + 1) % m])) > 1e-9f) allFlat = false;
            }
            // Discards the ears already cut as well, so the caller sees a failure and not half a
            // shape.
            if (!allFlat) return {};
            return out;
        }
    }
    if (cross(poly[0], poly[1], poly[2]) > 0) out.push_back(poly);
    return out;
}

ColliderGeometry buildGeometry(const Collider2D& collider, BodyFrame frame, std::string& problem) {
    ColliderGeometry geometry;
    buildGeometry(collider, frame, problem, geometry);
    return geometry;
}

void buildGeometry(const Collider2D& collider, BodyFrame frame, std::string& problem, ColliderGeometry& geometry) {
    geometry.pieces.clear();
    geometry.finite = true;
    problem.clear();
    const Transform& t = collider.transform();
    const FrameMapper map(t, frame);
    const Vec2 offset = collider.offset();

    if (auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        const Vec2 h = box->size() * 0.5f;
        addConvexPieces({map(offset + Vec2{-h.x, -h.y}), map(offset + Vec2{h.x, -h.y}), map(offset + Vec2{h.x, h.y}),
                         map(offset + Vec2{-h.x, h.y})},
                        geometry, problem);
        if (!problem.empty()) problem = "the box has no area (size or scale is 0)";
    } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        const Vec3 s = t.lossyScale();
        // Box2D has no ellipse, so the larger axis scale wins: radius 0.5 under scale (2, -3)
        // becomes 1.5 units before conversion to metres.
        const float r = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y)) * kMetresPerUnit;
        if (r < kWeld)
            problem = "the circle's radius is too small";
        else
            geometry.pieces.push_back({ShapePiece::Kind::Circle, PiecePoints{map(offset)}, r});
    } else if (auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider)) {
        std::vector<b2Vec2> outline;
        for (Vec2 p : polygon->points()) outline.push_back(map(p + offset));
        addConvexPieces(std::move(outline), geometry, problem);
    } else if (auto* edge = dynamic_cast<const EdgeCollider2D*>(&collider)) {
        std::vector<b2Vec2> chain;
        for (Vec2 p : edge->points()) chain.push_back(map(p + offset));
        // Welded as an open chain, so a path that returns to its start keeps its last point and
        // its closing segment. The n points left give n - 1 segments.
        chain = weld(chain, false);
        if (chain.size() < 2) problem = "the edge needs 2 distinct points";
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            geometry.pieces.push_back({ShapePiece::Kind::Segment, PiecePoints{chain[i], chain[i + 1]}, 0});
    } else {
        problem = "unknown collider kind";
    }
    // One bad piece empties the whole geometry and replaces any earlier problem text. A circle
    // with a NaN centre, for example, passes the radius test above and is caught here.
    for (const ShapePiece& piece : geometry.pieces) {
        bool ok = std::isfinite(piece.radius);
        for (const b2Vec2& p : piece.points) ok = ok && p.IsValid();
        if (!ok) {
            problem = "its transform is not a finite number";
            geometry.pieces.clear();
            geometry.finite = false;
            break;
        }
    }
}

}  // namespace platform::box2d
