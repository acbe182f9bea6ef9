/*
 * Runs rigid bodies through the fixed step and compares their motion with values worked out by
 * hand: free flight, kinematic travel, spin, gravity scale, forces, resting and sleeping. Other
 * cases change a body from outside, by deactivating it, moving its transform or its parent,
 * turning it static or feeding it non-finite numbers, and check what the next steps make of that.
 * The last two tests use a fixture without physics, to show that components hold plain data until
 * a module takes them over and again after it leaves.
 */
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using Rigidbody2DTest = PhysicsFixture;

// A struck head: radius 0.025, launched from (0.14, -0.157) at (-0.62, 1.555).
struct FlightCase {
    // Vertical acceleration in world units per second squared; negative is down.
    float gravity;
};

class FreeFlightTest : public PhysicsFixture, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FreeFlightTest, FollowsTheAnalyticParabolaWithinOnePercent) {
    const float g = GetParam().gravity;
    Physics2D::setGravity({0, g});
    const Vec2 start{0.14f, -0.157f}, v0{-0.62f, 1.555f};
    GameObject& head = ball("Head", start);
    head.getComponent<Rigidbody2D>()->setVelocity(v0);
    for (int n = 1; n <= 60; ++n) {
        step();
        const float t = n * kStep;
        const Vec2 expected{start.x + v0.x * t, start.y + v0.y * t + 0.5f * g * t * t};
        const Vec2 travelled = expected - start;
        const Vec2 error = at(head) - expected;
        // The allowance is relative to the distance covered, so the first step is strict. At -9.81
        // the head travels about 0.0266, which allows 0.00027. Adding the whole step's gravity to
        // the velocity before moving would be off by ½ x 9.81 / 3600 = 0.00136 and fail, so
        // changes to the integration show up here at once.
        EXPECT_LE(error.length(), 0.01f * travelled.length()) << "after " << n << " steps";
    }
}

INSTANTIATE_TEST_SUITE_P(SceneGravities, FreeFlightTest,
                         ::testing::Values(FlightCase{-2.6f}, FlightCase{-4.0f}, FlightCase{-9.81f}));

TEST_F(Rigidbody2DTest, KinematicBodyMovesExactlyVelocityTimesTimeWhateverHitsIt) {
    GameObject& walker = engine.createObject("Walker");
    walker.transform().setPosition({-0.7f, -0.177f});
    auto& rb = walker.addComponent<Rigidbody2D>(BodyType::Kinematic);
    walker.addComponent<BoxCollider2D>(Vec2{0.1f, 0.2f});
    rb.setVelocity({0.4784f, 0});
    // A heavy ball dropped on it must not push it off its line.
    GameObject& rock = ball("Rock", {-0.62f, 0.0f}, 0.05f);
    // The rock's underside starts at -0.05 and the walker's top is at -0.077, so they meet after a
    // few steps, while the walker is still beneath it.
    rock.getComponent<Rigidbody2D>()->setMass(100);

    for (int n = 1; n <= 90; ++n) {
        step();
        // Compared with the start on each pass, so a small error per step would add up over the 90
        // steps and be caught.
        EXPECT_NEAR(at(walker).x, -0.7f + 0.4784f * n * kStep, 2e-5f) << n;
        EXPECT_NEAR(at(walker).y, -0.177f, 1e-6f) << n;
    }
    EXPECT_FLOAT_EQ(rb.velocity().x, 0.4784f);
    EXPECT_FLOAT_EQ(walker.transform().rotation(), 0);
}

TEST_F(Rigidbody2DTest, SpinIsInDegreesPerSecondAndFreezeRotationHoldsIt) {
    Physics2D::setGravity({0, 0});
    GameObject& spinner = ball("Spinner", {0, 0});
    GameObject& frozen = ball("Frozen", {0.3f, 0});
    spinner.getComponent<Rigidbody2D>()->setAngularVelocity(90);
    auto& f = *frozen.getComponent<Rigidbody2D>();
    f.setFreezeRotation(true);
    // Set after the freeze on purpose: a spin given to a frozen body must not turn it either.
    f.setAngularVelocity(90);
    // Drag would eat into the spin, and the full 90 degrees after one second would not be reached.
    spinner.getComponent<Rigidbody2D>()->setAngularDrag(0);
    step(60);
    EXPECT_NEAR(spinner.transform().rotation(), 90, 0.01f);
    EXPECT_NEAR(spinner.getComponent<Rigidbody2D>()->angularVelocity(), 90, 0.01f);
    EXPECT_FLOAT_EQ(frozen.transform().rotation(), 0);
}

TEST_F(Rigidbody2DTest, GravityScaleScalesTheFall) {
    GameObject& light = ball("Light", {-0.2f, 0});
    GameObject& floating = ball("Floating", {0.2f, 0});
    light.getComponent<Rigidbody2D>()->setGravityScale(0.5f);
    floating.getComponent<Rigidbody2D>()->setGravityScale(0);
    step(60);
    // Half gravity for one second: ½ x (0.5 x 9.81) x 1² = 2.45 units down.
    EXPECT_NEAR(at(light).y, 0.5f * 0.5f * -9.81f, 0.01f);
    EXPECT_FLOAT_EQ(at(floating).y, 0);
}

TEST_F(Rigidbody2DTest, ForcesAndImpulsesUseTheBodysMass) {
    Physics2D::setGravity({0, 0});
    GameObject& pushed = ball("Pushed", {0, 0});
    GameObject& kicked = ball("Kicked", {0, 0.5f});
    auto& p = *pushed.getComponent<Rigidbody2D>();
    auto& k = *kicked.getComponent<Rigidbody2D>();
    p.setMass(2);
    k.setMass(2);
    k.addForce({1, 0}, ForceMode2D::Impulse);
    step();
    // An impulse of 1 on a mass of 2 changes the velocity by 0.5 at once, whatever the step
    // length.
    EXPECT_NEAR(k.velocity().x, 0.5f, 1e-4f);
    for (int i = 0; i < 60; ++i) {
        // Given again before each step, because a force is used up by the step that follows it.
        p.addForce({1, 0});
        step();
    }
    EXPECT_NEAR(p.velocity().x, 0.5f, 1e-3f);  // a = F / m over one second
}

// A force acts on the step after it is given and on no later one, a torque likewise.
TEST_F(Rigidbody2DTest, AForceOrTorqueActsForOneStepOnly) {
    Physics2D::setGravity({0, 0});
    GameObject& pushed = ball("Pushed", {0, 0});
    auto& p = *pushed.getComponent<Rigidbody2D>();
    p.setMass(2);
    p.setAngularDrag(0);
    p.addForce({1, 0});
    p.addTorque(5);
    step();
    const Vec2 v = p.velocity();
    const float spin = p.angularVelocity();
    EXPECT_NEAR(v.x, 0.5f / 60, 1e-4f);
    EXPECT_NE(spin, 0);
    // A force that lingered would add 0.5 / 60 per step, or 0.25 over these 30 steps. Gravity and
    // angular drag are zero so that nothing else can change the two speeds.
    step(30);
    EXPECT_FLOAT_EQ(p.velocity().x, v.x);
    EXPECT_FLOAT_EQ(p.angularVelocity(), spin);
}

TEST_F(Rigidbody2DTest, DeactivatedBodyNeitherMovesNorCollidesAndResumesWhereItIsPut) {
    GameObject& head = ball("Head", {0, 0.3f});
    auto& log = head.addComponent<ContactLog>();
    GameObject& hoop = box("Hoop", {0, 0}, {0.3f, 0.1f}, true);
    auto& rb = *head.getComponent<Rigidbody2D>();
    // One step first, so that the body is already being simulated when it is switched off.
    step();
    head.setActive(false);
    const Vec2 parked = at(head);
    step(60);  // would have fallen through the hoop by now
    EXPECT_EQ(at(head), parked);
    EXPECT_TRUE(log.contacts().empty());
    EXPECT_EQ(Physics2D::overlapPoint(parked), nullptr);

    // The pool reuses it somewhere else.
    head.transform().setPosition({0.4f, 0.3f});
    // Clears the fall speed picked up before parking, so the body starts afresh from its new
    // place.
    rb.setVelocity({0, 0});
    head.setActive(true);
    step();
    EXPECT_NEAR(at(head).x, 0.4f, 1e-6f);
    // One step of gravity is enough to show that it is being simulated again.
    EXPECT_LT(at(head).y, 0.3f);
    (void)hoop;
}

TEST_F(Rigidbody2DTest, ADeactivatedFloorStopsNothingUntilItComesBack) {
    GameObject& floor = box("Sol", {0, -0.2f}, {1, 0.1f});
    floor.setActive(false);
    GameObject& first = ball("First", {-0.2f, 0});
    step(40);
    // Free fall over 40 steps is about 2.2 units, so an absent floor leaves the ball far below
    // -0.3.
    EXPECT_LT(at(first).y, -0.3f);
    floor.setActive(true);
    GameObject& second = ball("Second", {0.2f, 0});
    step(40);
    // The floor's top is at -0.2 + 0.05 = -0.15 and the ball rests one radius above it.
    EXPECT_NEAR(at(second).y, -0.15f + 0.025f, 0.003f);
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Physics2D::setGravity({0, 0});
    GameObject& coin = ball("Coin", {0, 0});
    auto& rb = *coin.getComponent<Rigidbody2D>();
    rb.setVelocity({0.6f, 0});
    step(10);
    coin.transform().setPosition({-0.3f, 0.2f});
    step();
    // The step starts from the new place and still applies the old velocity: -0.3 + 0.6 / 60 =
    // -0.29. Had the solver kept its own position, the coin would be back near 0.11.
    EXPECT_NEAR(at(coin).x, -0.3f + 0.6f * kStep, 1e-5f);
    EXPECT_NEAR(at(coin).y, 0.2f, 1e-6f);
    // Moving through the body must act the same as moving through the transform.
    rb.setPosition({0.1f, 0.1f});
    step();
    EXPECT_NEAR(at(coin).x, 0.1f + 0.6f * kStep, 1e-5f);
}

TEST_F(Rigidbody2DTest, ABodyTurnedStaticStopsWhereItIs) {
    GameObject& drop = ball("Drop", {0, 0}, 0.01f);
    auto& rb = *drop.getComponent<Rigidbody2D>();
    rb.setVelocity({0.3f, 0.5f});
    step(5);
    rb.setBodyType(BodyType::Static);
    // Reads zero straight away, before any step has run.
    EXPECT_EQ(rb.velocity(), Vec2(0, 0));
    const Vec2 stuck = at(drop);
    step(30);
    // Exact equality, with gravity still on: a static body must not creep at all.
    EXPECT_EQ(at(drop), stuck);
    rb.setVelocity({1, 1});  // ignored on a static body
    step();
    EXPECT_EQ(at(drop), stuck);
}

TEST_F(Rigidbody2DTest, AResolvedRestIsExactlyZeroVelocity) {
    GameObject& floor = box("Floor", {0, -0.2f}, {1, 0.1f});
    GameObject& head = ball("Head", {0, -0.1f});
    auto& rb = *head.getComponent<Rigidbody2D>();
    // Box2D lets a body sleep only after it has been nearly still for a while, so three seconds
    // leave time to land, settle and doze off.
    step(180);
    EXPECT_TRUE(rb.isSleeping());
    // Compared exactly, since a tiny leftover speed would still count as moving for code that
    // tests against zero.
    EXPECT_EQ(rb.velocity(), Vec2(0, 0));
    EXPECT_NEAR(at(head).y, -0.15f + 0.025f, 0.002f);
    // A nudge wakes it.
    rb.setVelocity({0.1f, 0.3f});
    step();
    EXPECT_FALSE(rb.isSleeping());
    EXPECT_GT(at(head).y, -0.125f);
    (void)floor;
}

TEST_F(Rigidbody2DTest, BodyOnAChildFollowsAMovedParentAndWritesBackLocalValues) {
    Physics2D::setGravity({0, 0});
    GameObject& pool = engine.createObject("Pool");
    pool.transform().setPosition({1, 0});
    GameObject& coin = engine.createObject("Coin", &pool);
    coin.transform().setLocalPosition({0.1f, 0, 3});
    coin.addComponent<Rigidbody2D>().setVelocity({0.6f, 0});
    step();
    // The solver works in world space (1.1 to 1.11), and the result has to come back as a local
    // value, without the parent's offset of 1.
    EXPECT_NEAR(coin.transform().localPosition().x, 0.1f + 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(coin.transform().localPosition().z, 3);  // depth is the game's, not the solver's
    pool.transform().setPosition({2, 0});
    step();
    // The parent's move carries the coin from 1.11 to 2.11, and the step then adds its own 0.01.
    EXPECT_NEAR(at(coin).x, 2.11f + 0.01f, 1e-4f);
}

TEST_F(Rigidbody2DTest, NonFiniteNumbersAreRefusedAndNeverReachTheSolver) {
    const float nan = std::nanf("");
    GameObject& head = ball("Head", {0, 0});
    auto& rb = *head.getComponent<Rigidbody2D>();
    rb.setVelocity({0.1f, 0});
    rb.setVelocity({nan, 0});
    rb.setAngularVelocity(INFINITY);
    rb.addForce({0, nan});
    Physics2D::setGravity({nan, 0});
    // A refused call changes nothing: the earlier velocity stays, and gravity keeps both
    // components although just one was bad.
    EXPECT_EQ(rb.velocity(), Vec2(0.1f, 0));
    EXPECT_EQ(Physics2D::gravity(), Vec2(0, -9.81f));
    step();
    // A transform gone bad leaves the body where it was, and the rest of the world runs on.
    GameObject& other = ball("Other", {0.3f, 0});
    head.transform().setPosition({nan, 0});
    step(10);
    EXPECT_LT(at(other).y, 0);
    EXPECT_TRUE(std::isfinite(rb.velocity().x));
    // The bad position must also be replaced in the transform, or the point query below would be
    // asked about a non-finite place.
    EXPECT_TRUE(std::isfinite(at(head).x));
    EXPECT_EQ(Physics2D::overlapPoint(at(head)), &head);  // it kept its collider
    // Four refused setter calls and the bad transform give at least five.
    EXPECT_GE(Trace::recorded("warning").size(), 5u);
}

// Game tests without physics: components hold what they are given and frames run.
class PlainDataTest : public testing_support::EngineFixture {};

TEST_F(PlainDataTest, ComponentsWorkWithoutThePhysicsModule) {
    GameObject& head = engine.createObject("Head");
    auto& rb = head.addComponent<Rigidbody2D>();
    auto& circle = head.addComponent<CircleCollider2D>(0.025f);
    rb.setVelocity({1, 2});
    rb.setAngularVelocity(45);
    rb.setBodyType(BodyType::Kinematic);
    circle.setIsTrigger(true);
    for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(rb.velocity(), Vec2(1, 2));
    // Velocity is stored but nothing integrates it, so ten frames leave the object at the origin.
    EXPECT_EQ(head.transform().position().xy(), Vec2(0, 0));
    EXPECT_TRUE(rb.isKinematic());
    // The point is 0.014 from the centre, inside the radius of 0.025; the collider answers for
    // itself here.
    EXPECT_EQ(Physics2D::overlapPoint({0.01f, 0.01f}), &head);
    engine.destroyAll();
}

TEST_F(PlainDataTest, AModuleMadeLaterTakesOverExistingComponentsAndLeavesThemIntact) {
    // This fixture does not set the step length or gravity as PhysicsFixture does, so the test
    // sets them for the module it is about to create.
    Time::setFixedDeltaTime(kStep);
    Physics2D::setGravity({0, 0});
    GameObject& coin = engine.createObject("Coin");
    coin.addComponent<Rigidbody2D>().setVelocity({0.6f, 0});
    coin.addComponent<CircleCollider2D>(0.02f);
    {
        auto module = createPhysicsModule(engine);
        engine.addModule(module.get());
        engine.frame(1.0 / 60);
        EXPECT_NEAR(coin.transform().position().x, 0.01f, 1e-5f);
        // Must come before the closing brace, where the module is freed. Here the objects outlive
        // the module, the reverse of the order in PhysicsFixture, so the components have to let go
        // of it and keep their values.
        engine.removeModule(module.get());
    }
    engine.frame(1.0 / 60);  // plain data again
    // Unchanged from the single simulated step: with the module gone, the stored velocity no
    // longer moves the coin.
    EXPECT_NEAR(coin.transform().position().x, 0.01f, 1e-5f);
    EXPECT_NEAR(coin.getComponent<Rigidbody2D>()->velocity().x, 0.6f, 1e-5f);
    engine.destroyAll();
}

}  // namespace
}  // namespace physics_test
