#include "platform/physics.h"

#include <gtest/gtest.h>

#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

// The point query answers the same with the simulation running (Box2D's broad phase) and
// without it (each collider's own test), so game tests without physics see the same scene.
class OverlapPointTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (GetParam()) {
            physics = createPhysicsModule(engine);
            engine.addModule(physics.get());
        }
        layOut();
    }
    void TearDown() override {
        engine.destroyAll();
        if (physics) engine.removeModule(physics.get());
        physics.reset();
        EngineFixture::TearDown();
    }

    void layOut() {
        // A box turned 45° and stretched: a diamond 0.2 wide, 0.1 tall... rotated.
        GameObject& diamond = engine.createObject("Diamond");
        diamond.transform().setPosition({-0.3f, 0.3f});
        diamond.transform().setRotation(45);
        diamond.addComponent<BoxCollider2D>(Vec2{0.1f, 0.1f});

        GameObject& coin = engine.createObject("Coin");
        coin.transform().setPosition({0.3f, 0.3f});
        coin.transform().setLocalScale({2, 0.5f, 1});
        coin.addComponent<CircleCollider2D>(0.02f).setOffset({0.02f, 0});  // centre at x 0.34, radius 0.04

        GameObject& ell = engine.createObject("Ell");
        ell.transform().setPosition({0, -0.3f});
        ell.addComponent<PolygonCollider2D>(
            std::vector<Vec2>{{0, 0}, {0.2f, 0}, {0.2f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.2f}, {0, 0.2f}});

        GameObject& wall = engine.createObject("Wall");
        wall.addComponent<EdgeCollider2D>(std::vector<Vec2>{{-0.5f, 0}, {0.5f, 0}});

        GameObject& zone = engine.createObject("TouchZone");
        zone.transform().setPosition({0, 0.6f, 5});
        zone.addComponent<BoxCollider2D>(Vec2{1, 0.2f}).setIsTrigger(true);
        GameObject& card = engine.createObject("Card");
        card.transform().setPosition({0.2f, 0.6f, 1});  // nearer the viewer than the zone
        card.addComponent<BoxCollider2D>(Vec2{0.1f, 0.1f});

        GameObject& off = engine.createObject("Off");
        off.transform().setPosition({-0.3f, -0.3f});
        off.addComponent<BoxCollider2D>(Vec2{0.1f, 0.1f}).setEnabled(false);
        GameObject& hidden = engine.createObject("Hidden");
        hidden.transform().setPosition({0.3f, -0.3f});
        hidden.addComponent<CircleCollider2D>(0.05f);
        hidden.setActive(false);
    }

    std::string hit(Vec2 p) {
        GameObject* o = Physics2D::overlapPoint(p);
        return o ? o->name() : "";
    }

    std::unique_ptr<EngineModule> physics;
};

TEST_P(OverlapPointTest, FindsTheColliderUnderThePointAndNothingInEmptySpace) {
    struct Case {
        Vec2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{-0.3f, 0.3f + 0.065f}, "Diamond"},  // the turned box reaches 0.0707 up
        {{-0.3f + 0.06f, 0.3f + 0.06f}, ""},  // its old corner, now outside
        {{0.37f, 0.3f}, "Coin"},              // radius scaled by the larger axis
        {{0.39f, 0.3f}, ""},
        {{0.15f, -0.28f}, "Ell"},
        {{0.15f, -0.15f}, ""},  // in the notch of the L
        {{0.0f, 0.0f}, ""},     // on the edge: edges have no inside
        {{-0.4f, 0.6f}, "TouchZone"},
        {{0.2f, 0.6f}, "Card"},     // over both: the nearer one
        {{-0.3f, -0.3f}, ""},       // disabled collider
        {{0.3f, -0.3f}, ""},        // inactive object
        {{0.0f, 0.45f}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hit(c.point), c.expected) << c.point.x << ", " << c.point.y;
    EXPECT_EQ(Physics2D::overlapPointAll({0.2f, 0.6f}).size(), 2u);
}

TEST_P(OverlapPointTest, FollowsObjectsMovedAndSwitchedSinceTheLastStep) {
    GameObject* zone = engine.find("TouchZone");
    zone->transform().setPosition({0, -0.6f, 5});
    EXPECT_EQ(hit({-0.4f, 0.6f}), "");
    EXPECT_EQ(hit({-0.4f, -0.6f}), "TouchZone");
    engine.find("Coin")->setActive(false);
    EXPECT_EQ(hit({0.37f, 0.3f}), "");
    GameObject& fresh = engine.createObject("Fresh");
    fresh.transform().setPosition({0.0f, 0.45f});
    fresh.addComponent<CircleCollider2D>(0.01f);
    EXPECT_EQ(hit({0.0f, 0.45f}), "Fresh");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSimulation, OverlapPointTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Box2D" : "PlainData"; });

using Physics2DTest = PhysicsFixture;

TEST_F(Physics2DTest, GravitySetByTheSceneActsOnTheNextStep) {
    GameObject& head = ball("Head", {0, 0});
    step(30);
    Physics2D::setGravity({0, 2});  // upwards, to tell it from the default
    EXPECT_EQ(Physics2D::gravity(), Vec2(0, 2));
    const float vy = head.getComponent<Rigidbody2D>()->velocity().y;
    step(30);
    EXPECT_NEAR(head.getComponent<Rigidbody2D>()->velocity().y, vy + 1.0f, 1e-3f);
}

TEST_F(Physics2DTest, OutOfRangeLayersAreRefusedWithAWarning) {
    GameObject& head = ball("Head", {0, 0});
    auto& c = *head.getComponent<Collider2D>();
    c.setLayer(16);
    EXPECT_EQ(c.layer(), 0);
    Physics2D::ignoreLayerCollision(-1, 3);
    EXPECT_FALSE(Physics2D::getIgnoreLayerCollision(-1, 3));
    EXPECT_EQ(Trace::recorded("warning").size(), 2u);
}

}  // namespace
}  // namespace physics_test
