/*
 * Checks how colliders are turned into the shape pieces handed to Box2D. A collider goes on an
 * engine object, buildGeometry converts it relative to a given body pose, and the pieces are
 * inspected directly without running a step. Outlines are judged by the summed area and corner
 * count of their pieces; a scaled child circle is judged by its centre and radius. Results are in
 * metres while inputs are in world units, so expectations need converting.
 */
#include "platform/box2d/collider_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using box2d::ColliderGeometry;
using box2d::ShapePiece;

// Shoelace formula: j trails i by one corner, starting at the last, so the closing side is
// counted. The absolute value makes winding irrelevant.
float area(const std::vector<b2Vec2>& poly) {
    float a = 0;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) a += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
    return std::fabs(a) * 0.5f;
}

std::vector<Vec2> regular(int sides, float radius) {
    std::vector<Vec2> out;
    for (int i = 0; i < sides; ++i) out.push_back(rotate({radius, 0}, 360.0f * i / sides));
    return out;
}

using ColliderGeometryTest = PhysicsFixture;

// Whatever the outline, Box2D gets convex pieces of at most 8 corners covering exactly it.
TEST_F(ColliderGeometryTest, OutlinesSplitIntoConvexPiecesThatCoverThem) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        float area;  // world units²
        bool onePiece;
    };
    // The ell is 0.2 x 0.05 plus 0.05 x 0.15, giving 0.0175. The twelve-sided outline is ½ x 12 x
    // 0.1² x sin 30° = 0.03; it is convex but has more than 8 corners, so it still has to be
    // split.
    const Case cases[] = {
        {"square", {{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0, 0.1f}}, 0.01f, true},
        {"clockwise square", {{0, 0}, {0, 0.1f}, {0.1f, 0.1f}, {0.1f, 0}}, 0.01f, true},
        {"square with a point on a side", {{0, 0}, {0.05f, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0, 0.1f}}, 0.01f, true},
        {"ell", {{0, 0}, {0.2f, 0}, {0.2f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.2f}, {0, 0.2f}}, 0.0175f, false},
        {"twelve-sided", regular(12, 0.1f), 0.03f, false},
    };
    for (const Case& c : cases) {
        GameObject& o = engine.createObject(c.name);
        auto& polygon = o.addComponent<PolygonCollider2D>(c.outline);
        std::string problem;
        const ColliderGeometry g = box2d::buildGeometry(polygon, {}, problem);
        EXPECT_TRUE(problem.empty()) << c.name << ": " << problem;
        float total = 0;
        for (const ShapePiece& p : g.pieces) {
            EXPECT_EQ(p.kind, ShapePiece::Kind::Polygon);
            EXPECT_LE(p.points.size(), static_cast<std::size_t>(b2_maxPolygonVertices));
            total += area({p.points.begin(), p.points.end()});
        }
        // Areas grow with the square of the length scale, hence the double division.
        EXPECT_NEAR(total / (box2d::kMetresPerUnit * box2d::kMetresPerUnit), c.area, c.area * 1e-3f) << c.name;
        EXPECT_EQ(g.pieces.size() == 1, c.onePiece) << c.name;
    }
}

TEST_F(ColliderGeometryTest, ShapesAreExpressedInTheBodysFrameWithTheObjectsScale) {
    GameObject& body = engine.createObject("Body");
    body.transform().setPosition({1, 2});
    body.transform().setRotation(90);
    GameObject& part = engine.createObject("Part", &body);
    part.transform().setLocalPosition({0.1f, 0});
    part.transform().setLocalScale({2, 2, 1});
    auto& circle = part.addComponent<CircleCollider2D>(0.01f);
    std::string problem;
    const ColliderGeometry g = box2d::buildGeometry(circle, {{1, 2}, 90}, problem);
    ASSERT_EQ(g.pieces.size(), 1u);
    EXPECT_NEAR(g.pieces[0].points[0].x, 1.0f, 1e-4f);  // 0.1 units along the body's x, in metres
    EXPECT_NEAR(g.pieces[0].points[0].y, 0.0f, 1e-4f);
    // Radius 0.01 times the object's scale of 2 is 0.02 units, or 0.2 at ten metres to the unit.
    EXPECT_NEAR(g.pieces[0].radius, 0.2f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
