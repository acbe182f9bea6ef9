// The fixed step seen from behaviours: when contact callbacks come, to whom, how often, and what
// changes made in them do.
#include "platform/box2d/box2d_world.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using Box2dWorldTest = PhysicsFixture;

int count(const std::vector<std::string>& events, const std::string& e) {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

TEST_F(Box2dWorldTest, TriggerEnterFiresOncePerEntryOnBothSidesAfterTheStep) {
    Physics2D::setGravity({0, 0});
    // A concave hoop area: Box2D gets it in several pieces, the game must hear one entry.
    GameObject& hoop = engine.createObject("Hoop");
    hoop.addComponent<PolygonCollider2D>(std::vector<Vec2>{{-0.1f, -0.05f}, {0.1f, -0.05f}, {0.1f, 0.05f}, {0.0f, 0.0f}, {-0.1f, 0.05f}})
        .setIsTrigger(true);
    auto& hoopLog = hoop.addComponent<ContactLog>();
    GameObject& head = ball("Head", {-0.3f, 0.02f});
    auto& headLog = head.addComponent<ContactLog>();
    auto& rb = *head.getComponent<Rigidbody2D>();
    rb.setVelocity({0.6f, 0});

    step(60);  // 0.6 units: through the hoop and out
    EXPECT_EQ(headLog.contacts(), (std::vector<std::string>{"enter Hoop", "exit Hoop"}));
    EXPECT_EQ(hoopLog.contacts(), (std::vector<std::string>{"enter Head", "exit Head"}));

    // The enter came after that step's fixedUpdate, with the head already moved into the area.
    const auto& ev = headLog.events;
    const auto enter = std::find(ev.begin(), ev.end(), "enter Hoop");
    ASSERT_NE(enter, ev.begin());
    EXPECT_EQ(*(enter - 1), "fixedUpdate");
    EXPECT_TRUE(hoop.getComponent<Collider2D>()->overlapPoint(headLog.positionsAtCall[0]) ||
                headLog.positionsAtCall[0].x > -0.1f - 0.025f - 1e-4f);

    // Going back through is a second entry.
    head.transform().setPosition({-0.3f, 0.02f});
    step(60);
    EXPECT_EQ(count(headLog.events, "enter Hoop"), 2);
    EXPECT_EQ(count(headLog.events, "exit Hoop"), 2);
}

TEST_F(Box2dWorldTest, CollisionEnterReportsTheOtherObjectToBoth) {
    GameObject& floor = box("Floor", {0, -0.2f}, {1, 0.1f});
    floor.setTag("Sol");
    auto& floorLog = floor.addComponent<ContactLog>();
    GameObject& head = ball("Head", {0.05f, 0});
    head.setTag("Head");
    auto& headLog = head.addComponent<ContactLog>();
    step(60);
    ASSERT_EQ(headLog.collisions.size(), 1u);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    EXPECT_EQ(headLog.collisions[0].other, &floor);
    EXPECT_TRUE(floorLog.collisions[0].other->compareTag("Head"));
    EXPECT_NEAR(headLog.collisions[0].point.y, -0.15f, 0.01f);
    EXPECT_NEAR(headLog.collisions[0].point.x, 0.05f, 0.01f);
    // Seen from the head the floor comes up at it; seen from the floor, the head comes down.
    EXPECT_GT(headLog.collisions[0].relativeVelocity.y, 1.0f);
    EXPECT_LT(floorLog.collisions[0].relativeVelocity.y, -1.0f);
}

// Spawns a body when something enters its trigger, the way a pool hands out an object.
class Spawner : public Behaviour {
public:
    GameObject* spawned = nullptr;
    void onTriggerEnter(GameObject&) override {
        if (spawned) return;
        spawned = &engine().createObject("Spawned");
        spawned->transform().setPosition({0.3f, 0.3f});
        auto& rb = spawned->addComponent<Rigidbody2D>();
        rb.setGravityScale(0);
        rb.setVelocity({0.6f, 0});
        spawned->addComponent<CircleCollider2D>(0.02f);
    }
};

TEST_F(Box2dWorldTest, BodiesCreatedInACallbackJoinTheNextStep) {
    Physics2D::setGravity({0, 0});
    GameObject& zone = box("Zone", {0, 0}, {0.1f, 0.1f}, true);
    auto& spawner = zone.addComponent<Spawner>();
    GameObject& head = ball("Head", {-0.2f, 0});
    head.getComponent<Rigidbody2D>()->setVelocity({1.2f, 0});
    auto* world = static_cast<box2d::Box2dWorld*>(physics.get());
    step();
    const int bodiesBefore = world->bodyCount();
    while (!spawner.spawned) step();
    EXPECT_EQ(world->bodyCount(), bodiesBefore);  // nothing new inside the step that made it
    EXPECT_EQ(at(*spawner.spawned), Vec2(0.3f, 0.3f));
    step();
    EXPECT_EQ(world->bodyCount(), bodiesBefore + 1);
    EXPECT_NEAR(at(*spawner.spawned).x, 0.3f + 0.01f, 1e-5f);
}

// Deactivates or destroys objects from inside a callback.
class Reaction : public Behaviour {
public:
    GameObject* deactivate = nullptr;
    GameObject* destroy = nullptr;
    void onTriggerEnter(GameObject&) override {
        if (deactivate) deactivate->setActive(false);
        if (destroy) engine().destroy(destroy);
    }
};

TEST_F(Box2dWorldTest, ObjectsDeactivatedOrDestroyedByACallbackHearNoMore) {
    Physics2D::setGravity({0, 0});
    GameObject& zone = box("Zone", {0, 0}, {0.2f, 0.2f}, true);
    auto& reaction = zone.addComponent<Reaction>();
    // Two heads enter in the same step; the first callback removes both.
    GameObject& a = ball("A", {-0.06f, 0.05f}, 0.02f);
    GameObject& b = ball("B", {-0.06f, -0.05f}, 0.02f);
    auto& aFirst = a.addComponent<Reaction>();
    std::vector<std::string> heard;
    a.addComponent<ContactLog>().sink = &heard;
    b.addComponent<ContactLog>().sink = &heard;
    aFirst.deactivate = &a;
    reaction.destroy = &b;
    a.getComponent<Rigidbody2D>()->setVelocity({0.6f, 0});
    b.getComponent<Rigidbody2D>()->setVelocity({0.6f, 0});
    step(3);
    EXPECT_FALSE(a.activeInHierarchy());
    // A's first behaviour switched it off; B was destroyed before its turn came.
    EXPECT_TRUE(heard.empty()) << heard.front();
    step(30);
    EXPECT_FALSE(engine.isAlive(&b));
}

TEST_F(Box2dWorldTest, AnObjectDestroyedInsideATriggerLeavesNoDanglingCallback) {
    Physics2D::setGravity({0, 0});
    GameObject& ground = box("BoxSolSang", {0, 0}, {0.4f, 0.2f}, true);
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& drop = ball("Drop", {0, 0}, 0.01f);
    step(2);
    ASSERT_EQ(groundLog.contacts(), std::vector<std::string>{"enter Drop"});
    engine.destroy(drop);
    step(3);
    EXPECT_EQ(groundLog.contacts(), std::vector<std::string>{"enter Drop"});  // no exit naming a freed object
    // A deactivated one does say goodbye: the object still exists.
    GameObject& other = ball("Other", {0, 0}, 0.01f);
    step(2);
    other.setActive(false);
    step();
    EXPECT_EQ(groundLog.contacts().back(), "exit Other");
}

TEST_F(Box2dWorldTest, AStickingDropLeavesTheGroundTriggerOnceAndStaysPut) {
    // The blood rule: leaving the ground trigger turns the drop static.
    class Drop : public Behaviour {
    public:
        int exits = 0;
        void onTriggerExit(GameObject& other) override {
            if (!other.compareTag("BoxSolSang")) return;
            ++exits;
            getComponent()->setBodyType(BodyType::Static);
            transform().setRotation(0);
        }
        Rigidbody2D* getComponent() { return gameObject().getComponent<Rigidbody2D>(); }
    };
    GameObject& ground = box("Ground", {0, -0.3f}, {1, 0.1f}, true);
    ground.setTag("BoxSolSang");
    GameObject& drop = ball("Drop", {0, -0.2f}, 0.01f);
    auto& d = drop.addComponent<Drop>();
    drop.getComponent<Rigidbody2D>()->setAngularVelocity(60);
    step(30);
    EXPECT_EQ(d.exits, 1);
    const Vec2 stuck = at(drop);
    EXPECT_LT(stuck.y, -0.35f);
    step(30);
    EXPECT_EQ(at(drop), stuck);
    EXPECT_FLOAT_EQ(drop.transform().rotation(), 0);
    EXPECT_EQ(d.exits, 1);
}

TEST_F(Box2dWorldTest, IgnoredLayersPassThroughEachOther) {
    GameObject& floor = box("Floor", {0, -0.2f}, {1, 0.05f});
    floor.getComponent<Collider2D>()->setLayer(2);
    GameObject& ghost = ball("Ghost", {0, 0});
    ghost.getComponent<Collider2D>()->setLayer(1);
    GameObject& solid = ball("Solid", {0.2f, 0});
    Physics2D::ignoreLayerCollision(1, 2);
    step(30);
    EXPECT_LT(at(ghost).y, -0.3f);
    EXPECT_GT(at(solid).y, -0.2f);
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(2, 1));
}

TEST_F(Box2dWorldTest, ChildCollidersBelongToTheBodyAbove) {
    // A walker whose collider sits on a child: it falls as one body and the child is told.
    GameObject& walker = engine.createObject("Walker");
    walker.addComponent<Rigidbody2D>();
    GameObject& feet = engine.createObject("Feet", &walker);
    feet.transform().setLocalPosition({0, -0.05f});
    feet.addComponent<BoxCollider2D>(Vec2{0.05f, 0.02f});
    auto& feetLog = feet.addComponent<ContactLog>();
    auto& walkerLog = walker.addComponent<ContactLog>();
    box("Floor", {0, -0.3f}, {1, 0.1f});
    step(60);
    EXPECT_NEAR(at(walker).y, -0.25f + 0.01f + 0.05f, 0.003f);
    EXPECT_EQ(feetLog.contacts(), std::vector<std::string>{"collide Floor"});
    EXPECT_EQ(walkerLog.contacts(), std::vector<std::string>{"collide Floor"});
    // Switching the child off removes its collider only; the body falls on.
    feet.setActive(false);
    step(30);
    EXPECT_LT(at(walker).y, -0.3f);
}

TEST_F(Box2dWorldTest, ResizingTheObjectResizesItsCollider) {
    GameObject& drop = box("Drop", {0, 0}, {0.1f, 0.1f});
    EXPECT_EQ(Physics2D::overlapPoint({0.08f, 0}), nullptr);
    drop.transform().setLocalScale({2, 1, 1});
    step();
    EXPECT_EQ(Physics2D::overlapPoint({0.08f, 0}), &drop);
}

TEST_F(Box2dWorldTest, BadShapesAreLeftOutWithAWarningNotACrash) {
    GameObject& flat = engine.createObject("Flat");
    flat.addComponent<BoxCollider2D>(Vec2{0.1f, 0});
    GameObject& line = engine.createObject("Line");
    line.addComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {0.1f, 0}, {0.2f, 0}});
    GameObject& bow = engine.createObject("Bow");
    bow.addComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {0.1f, 0.1f}, {0.1f, 0}, {0, 0.1f}});
    GameObject& dot = engine.createObject("Dot");
    dot.addComponent<EdgeCollider2D>(std::vector<Vec2>{{0, 0}, {0, 0}});
    GameObject& tiny = ball("Tiny", {0, 0}, 0);
    step(2);
    const auto warnings = Trace::recorded("warning");
    for (const char* name : {"\"Flat\"", "\"Line\"", "\"Bow\"", "\"Dot\"", "\"Tiny\""}) {
        const bool found = std::any_of(warnings.begin(), warnings.end(), [&](const auto& w) {
            return w["text"].template get<std::string>().find(name) != std::string::npos;
        });
        EXPECT_TRUE(found) << name;
    }
    EXPECT_EQ(warnings.size(), 5u);  // once each, not once a step
    EXPECT_LT(at(tiny).y, 0);        // a body without a usable shape still falls
}


// The world only looks again at what changed: whatever changes the pose or the presence of a
// collider two levels down must reach its body by the next step.
struct ChainChange {
    const char* name;
    void (*apply)(GameObject& grandparent, GameObject& parent, GameObject& elsewhere);
    Vec2 expectedAt;  // where the box is found after the change (nothing at the old place)
};

class ChainChangeTest : public PhysicsFixture, public ::testing::WithParamInterface<ChainChange> {};

TEST_P(ChainChangeTest, AChangeUpTheChainMovesTheColliderBelow) {
    GameObject& grandparent = engine.createObject("Grandparent");
    GameObject& parent = engine.createObject("Parent", &grandparent);
    GameObject& crate = engine.createObject("Crate", &parent);
    crate.transform().setLocalPosition({0.2f, 0, 0});
    crate.addComponent<BoxCollider2D>(Vec2{0.05f, 0.05f});
    GameObject& elsewhere = engine.createObject("Elsewhere");
    elsewhere.transform().setPosition({0, 1, 0});
    step();
    ASSERT_EQ(Physics2D::overlapPoint({0.2f, 0}), &crate);

    GetParam().apply(grandparent, parent, elsewhere);
    step();
    EXPECT_EQ(Physics2D::overlapPoint({0.2f, 0}), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint(GetParam().expectedAt), &crate);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChainChangeTest,
    ::testing::Values(
        ChainChange{"GrandparentMoved", [](GameObject& g, GameObject&, GameObject&) { g.transform().setPosition({0.5f, 0, 0}); },
                    {0.7f, 0}},
        ChainChange{"GrandparentTurned", [](GameObject& g, GameObject&, GameObject&) { g.transform().setRotation(90); },
                    {0, 0.2f}},
        ChainChange{"GrandparentScaled",
                    [](GameObject& g, GameObject&, GameObject&) { g.transform().setLocalScale({3, 1, 1}); }, {0.6f, 0}},
        ChainChange{"ParentMovedUnderAnother", [](GameObject&, GameObject& p, GameObject& e) { p.setParent(&e); },
                    {0.2f, 1}},
        ChainChange{"MovedWhileSwitchedOff",
                    [](GameObject& g, GameObject&, GameObject&) {
                        g.setActive(false);
                        g.transform().setPosition({0, -0.5f, 0});
                        g.setActive(true);
                    },
                    {0.2f, -0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A body switched off keeps none of its velocity changes back, and one given a velocity while off
// takes it when it comes back.
TEST_F(Box2dWorldTest, AVelocityGivenWhileSwitchedOffIsTakenOnReturn) {
    Physics2D::setGravity({0, 0});
    GameObject& puck = ball("Puck", {0, 0});
    step();
    puck.setActive(false);
    puck.getComponent<Rigidbody2D>()->setVelocity({0.6f, 0});
    step(5);
    EXPECT_FLOAT_EQ(at(puck).x, 0);
    puck.setActive(true);
    step();
    EXPECT_NEAR(at(puck).x, 0.01f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
