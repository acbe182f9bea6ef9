// World poses read through a chain of parents: what was worked out before is never handed back
// once anything up the chain changed, and the physics' one-call pose set matches the two sets.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/game_object.h"
#include "support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vec3;

class TransformTest : public testing_support::EngineFixture {
protected:
    // The world position asked of each parent in turn: the reference the chain's answer must match.
    static Vec3 byParents(const Transform& t) {
        const Transform* p = t.parent();
        if (!p) return t.localPosition();
        const Vec3 ps = p->lossyScale();
        const platform::Vec2 xy = platform::rotate({t.localPosition().x * ps.x, t.localPosition().y * ps.y}, p->rotation());
        const Vec3 pp = byParents(*p);
        return {pp.x + xy.x, pp.y + xy.y, pp.z + t.localPosition().z * ps.z};
    }
    static void expectSameBits(Vec3 a, Vec3 b) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.x), std::bit_cast<std::uint32_t>(b.x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.y), std::bit_cast<std::uint32_t>(b.y));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.z), std::bit_cast<std::uint32_t>(b.z));
    }
};

TEST_F(TransformTest, PositionFollowsEveryChangeUpTheChainAfterBeingRead) {
    GameObject& root = engine.createObject("root");
    GameObject& mid = engine.createObject("mid", &root);
    GameObject& leaf = engine.createObject("leaf", &mid);
    leaf.transform().setLocalPosition({0.3f, -0.2f, 1});
    const auto changes = {
        +[](Transform& r, Transform&) { r.setLocalPosition({0.1f, 0.2f, 0}); },
        +[](Transform&, Transform& m) { m.setLocalRotation(33); },
        +[](Transform& r, Transform&) { r.setLocalScale({2, 0.5f, 1}); },
        +[](Transform& r, Transform&) { r.setLocalRotation(-71); },
        +[](Transform&, Transform& m) { m.setLocalPosition({-0.4f, 0.05f, 2}); },
    };
    for (auto change : changes) {
        (void)leaf.transform().position();  // worked out once before the change
        change(root.transform(), mid.transform());
        expectSameBits(leaf.transform().position(), byParents(leaf.transform()));
    }
}

// The two parents have been set as many times, so only the re-parenting tells the chains apart.
TEST_F(TransformTest, PositionFollowsANewParentWithTheSameNumberOfChanges) {
    GameObject& a = engine.createObject("a");
    GameObject& b = engine.createObject("b");
    a.transform().setLocalPosition({1, 0, 0});
    b.transform().setLocalPosition({-1, 0, 0});
    GameObject& child = engine.createObject("child", &a);
    child.transform().setLocalPosition({0.5f, 0, 0});
    ASSERT_EQ(a.transform().changeCount(), b.transform().changeCount());
    EXPECT_FLOAT_EQ(child.transform().position().x, 1.5f);
    // Both the re-parented child's own count and the chain's sum come out as before the move.
    const std::uint64_t before = child.transform().changeCount();
    child.setParent(&b, false);
    ASSERT_EQ(child.transform().changeCount(), before);
    EXPECT_FLOAT_EQ(child.transform().position().x, -0.5f);
}

TEST_F(TransformTest, OnePoseSetMatchesPositionThenRotationUnderATurnedScaledParent) {
    GameObject& parent = engine.createObject("parent");
    parent.transform().setLocalPosition({0.2f, -0.3f, 0.5f});
    parent.transform().setLocalRotation(27);
    parent.transform().setLocalScale({1.5f, 0.75f, 2});
    GameObject& twoSets = engine.createObject("twoSets", &parent);
    GameObject& oneSet = engine.createObject("oneSet", &parent);
    const Vec3 world{0.41f, 0.07f, 0.9f};
    twoSets.transform().setPosition(world);
    twoSets.transform().setRotation(-12.5f);
    const std::uint64_t before = oneSet.transform().changeCount();
    oneSet.transform().setPose(world, true, -12.5f);
    EXPECT_EQ(oneSet.transform().changeCount(), before + 1);
    expectSameBits(oneSet.transform().localPosition(), twoSets.transform().localPosition());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(oneSet.transform().localRotation()),
              std::bit_cast<std::uint32_t>(twoSets.transform().localRotation()));
    const float kept = oneSet.transform().localRotation();
    oneSet.transform().setPose({0, 0, 0}, false, 90);
    EXPECT_EQ(oneSet.transform().localRotation(), kept);
}

}  // namespace
