/*
 * Exercises hinges through the engine: a bar is pinned at one end, the world is stepped, and the
 * pin is recomputed from the bar's transform to see whether it stayed where it belongs. The cases
 * cover a pin to the world, angle limits, a moving connected body, a hinge with no body of its own
 * and a connected body that is destroyed.
 */
#include "platform/physics.h"

#include <gtest/gtest.h>

#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using HingeJoint2DTest = PhysicsFixture;

// The hoop's rim: a bar pinned at its left end, swinging under gravity.
GameObject& rim(Engine& engine, Vec2 at) {
    // The box is 0.1 wide and centred on the object, so the anchor at -0.05 is its left end. With
    // no connected body set, the bar hangs from the world.
    GameObject& o = engine.createObject("Arceau");
    o.transform().setPosition(at);
    o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>(Vec2{0.1f, 0.01f});
    o.addComponent<HingeJoint2D>().setAnchor({-0.05f, 0});
    return o;
}

TEST_F(HingeJoint2DTest, APinnedBarSwingsAboutItsAnchorOnly) {
    GameObject& bar = rim(engine, {-0.3f, 0.2f});
    step(20);
    const Vec2 pin = bar.transform().transformPoint({-0.05f, 0});
    EXPECT_NEAR(pin.x, -0.35f, 1e-3f);
    EXPECT_NEAR(pin.y, 0.2f, 1e-3f);
    EXPECT_LT(bar.transform().rotation(), -10);  // the free end dropped
    // The bar started unturned and the world does not turn, so the joint angle and the bar's
    // rotation must agree.
    EXPECT_NEAR(bar.getComponent<HingeJoint2D>()->jointAngle(), bar.transform().rotation(), 0.01f);
}

TEST_F(HingeJoint2DTest, LimitsHoldTheSwing) {
    GameObject& bar = rim(engine, {0, 0});
    auto& hinge = *bar.getComponent<HingeJoint2D>();
    hinge.setUseLimits(true);
    hinge.setLimits({-20, 20});
    step(60);
    // Gravity pulls the free right end down, which is a negative rotation, so the bar comes to
    // rest on the lower limit.
    EXPECT_NEAR(bar.transform().rotation(), -20, 1.0f);
}

TEST_F(HingeJoint2DTest, AConnectedBodyCarriesThePin) {
    Physics2D::setGravity({0, 0});
    GameObject& board = engine.createObject("Panneau");
    auto& boardBody = board.addComponent<Rigidbody2D>(BodyType::Kinematic);
    board.addComponent<BoxCollider2D>(Vec2{0.02f, 0.2f});
    boardBody.setVelocity({0.3f, 0});
    GameObject& bar = rim(engine, {0.06f, 0});
    bar.getComponent<HingeJoint2D>()->setConnectedBody(&boardBody);
    step(60);
    const Vec2 pin = bar.transform().transformPoint({-0.05f, 0});
    // The pin starts at 0.06 - 0.05 = 0.01 and the board carries it 0.3 in one second.
    EXPECT_NEAR(pin.x, 0.01f + 0.3f, 2e-3f);
    EXPECT_NEAR(pin.y, 0, 2e-3f);
}

TEST_F(HingeJoint2DTest, AHingeWithoutABodyWarnsOnce) {
    GameObject& o = engine.createObject("Loose");
    o.addComponent<HingeJoint2D>();
    step(5);
    EXPECT_EQ(Trace::recorded("warning").size(), 1u);
}

TEST_F(HingeJoint2DTest, LosingTheConnectedBodyPinsToTheWorld) {
    Physics2D::setGravity({0, 0});
    GameObject& board = engine.createObject("Panneau");
    auto& boardBody = board.addComponent<Rigidbody2D>(BodyType::Static);
    GameObject& bar = rim(engine, {0.06f, 0});
    auto& hinge = *bar.getComponent<HingeJoint2D>();
    hinge.setConnectedBody(&boardBody);
    step();
    engine.destroy(board);
    step(2);
    EXPECT_EQ(hinge.connectedBody(), nullptr);
    // Without a joint this push would carry the bar 0.3 x 0.5 s = 0.15 away; the pin has to stay
    // within 0.002.
    bar.getComponent<Rigidbody2D>()->setVelocity({0.3f, 0});
    step(30);
    const Vec2 pin = bar.transform().transformPoint({-0.05f, 0});
    EXPECT_NEAR(pin.x, 0.01f, 2e-3f);
}

}  // namespace
}  // namespace physics_test
