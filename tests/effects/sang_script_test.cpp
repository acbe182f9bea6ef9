#include <set>
#include <string>

#include "effects_fixture.h"
#include "platform/physics.h"
#include "play/gestion_sang_script.h"
#include "play/sang_script.h"

namespace effects_tests {
namespace {

using platform::GameObject;

class SangScriptTest : public EffectsFixture {
protected:
    GestionSangScript& gestion() { return *game().gestionSangScript; }
    SangScript& drop(std::size_t i) { return *gestion().sang.at(i)->getComponent<SangScript>(); }
    // Brain slow motion's clock, as the controller sets it.
    static void setClock(float scale) {
        platform::Time::setTimeScale(scale);
        if (scale > 0) platform::Time::setFixedDeltaTime(scale / 60);
    }
};

struct Spray {
    bool disco;
    std::size_t drops;
};

TEST_F(SangScriptTest, AStruckZombieSpraysNineDropsAndADiscoZombieFive) {
    for (const Spray s : {Spray{false, 9}, Spray{true, 5}}) {
        SCOPED_TRACE(s.disco);
        gestion().sang.clear();
        for (auto* o : pool().pooledObjects)
            if (o->compareTag("Sang")) o->setActive(false);
        gestion().bam(0.14f, -0.157f, s.disco);
        ASSERT_EQ(gestion().sang.size(), s.drops);
        for (std::size_t i = 0; i < s.drops; ++i) {
            SCOPED_TRACE(i);
            SangScript& d = drop(i);
            GameObject& o = d.gameObject();
            EXPECT_TRUE(o.activeSelf());
            EXPECT_NEAR(o.transform().position().x, 0.14f, 1e-6);
            EXPECT_NEAR(o.transform().position().y, -0.217f, 1e-6);
            const platform::Vec3 scale = o.transform().localScale();
            EXPECT_GE(scale.x, 0.8f);
            EXPECT_LE(scale.x, 1.0f);
            EXPECT_GE(scale.y, 0.8f);
            EXPECT_LE(scale.y, 1.0f);
            const platform::Vec2 v = d.rb2d->velocity();
            EXPECT_GE(v.x, -0.6f);
            EXPECT_LE(v.x, 0.1f);
            EXPECT_GE(v.y, 0.2f);
            EXPECT_LE(v.y, 1.1f);
            EXPECT_GE(d.rb2d->angularVelocity(), 15);
            EXPECT_LE(d.rb2d->angularVelocity(), 90);
            EXPECT_EQ(d.rb2d->bodyType(), platform::BodyType::Dynamic);
            EXPECT_GE(d.combienTemps, 4);
            EXPECT_LE(d.combienTemps, 6);
            EXPECT_EQ(d.spriteRenderer->sortingLayerName(), "SangBouge");
            EXPECT_TRUE(d.quelleImageJoue == 0 || d.quelleImageJoue == 1);
        }
    }
}

TEST_F(SangScriptTest, ADropThatFallsThroughTheGroundSticksThereAsASplat) {
    gestion().bam(0, -0.157f, false);
    SangScript& d = drop(0);
    ASSERT_TRUE(stepUntil([&] { return d.spriteRenderer->sortingLayerName() == "SangBougePas"; }, 120));
    EXPECT_EQ(d.rb2d->bodyType(), platform::BodyType::Static);
    EXPECT_FLOAT_EQ(d.transform().rotation(), 0) << "upright";
    if (d.spriteRenderer->sprite().valid()) {
        const int pick = SangScript::splatAt(d.transform().position().x, d.transform().position().y);
        EXPECT_EQ(d.spriteRenderer->sprite().name(), std::to_string(SangScript::kFirstSplat + pick % SangScript::kSplats));
        EXPECT_EQ(d.spriteRenderer->flipX(), pick >= SangScript::kSplats);
    }
    const float y = d.transform().position().y;
    step(30);
    EXPECT_FLOAT_EQ(d.transform().position().y, y) << "it stays where it landed";
    EXPECT_TRUE(d.gameObject().activeSelf());
}

// Splats along the ground come in every shape, both ways round, from the landing point alone.
TEST(SangSplats, LandingPointsSpreadOverEveryShapeAndBothMirrors) {
    std::set<int> picks;
    for (int i = 0; i < 64; ++i) {
        const int pick = SangScript::splatAt(-0.45f + i * 0.014f, -0.35f - (i % 5) * 0.02f);
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 2 * SangScript::kSplats);
        picks.insert(pick);
    }
    EXPECT_EQ(picks.size(), static_cast<std::size_t>(2 * SangScript::kSplats));
    EXPECT_EQ(SangScript::splatAt(0.137f, -0.41f), SangScript::splatAt(0.137f, -0.41f));
}

// The drop soaks away over the last second of its life, in game time, and a fresh one starts opaque.
TEST_F(SangScriptTest, ADropFadesOverTheLastSecondOfItsLife) {
    gestion().bam(0, -0.157f, false);
    SangScript& d = drop(0);
    d.combienTemps = 5;
    step(230);  // a little over a second left
    EXPECT_FLOAT_EQ(d.spriteRenderer->color().a, 1);
    step(40);  // half a second left
    EXPECT_NEAR(d.spriteRenderer->color().a, 0.5f, 0.05f);
    step(28);
    EXPECT_LT(d.spriteRenderer->color().a, 0.1f);
    EXPECT_TRUE(d.gameObject().activeSelf());
    d.activation(0, -0.157f);
    EXPECT_FLOAT_EQ(d.spriteRenderer->color().a, 1);
    EXPECT_FALSE(d.spriteRenderer->flipX());
}

struct Life {
    const char* clock;
    float scale;         // time scale while the drop lives
    int aliveFrames;     // real frames after which it is still there
    int goneFrames;      // real frames after which it has gone
};

// A drop lives combienTemps seconds of game time: five seconds are 300 frames at full speed and
// 900 in brain slow motion.
TEST_F(SangScriptTest, ADropLivesItsLifetimeInGameTime) {
    for (const Life l : {Life{"full speed", 1, 298, 302}, Life{"brain slow motion", 1.0f / 3.0f, 897, 903}}) {
        SCOPED_TRACE(l.clock);
        setClock(l.scale);
        gestion().bam(0, -0.157f, false);
        SangScript& d = drop(gestion().sang.size() - 1);
        d.combienTemps = 5;
        step(l.aliveFrames);
        EXPECT_TRUE(d.gameObject().activeSelf());
        step(l.goneFrames - l.aliveFrames);
        EXPECT_FALSE(d.gameObject().activeSelf());
        setClock(1);
    }
}

// Paused for longer than it has left to live, a drop neither goes while paused nor the moment play
// resumes: it lives out the rest of its time after the pause.
TEST_F(SangScriptTest, APauseStopsTheDropsClock) {
    gestion().bam(0, -0.157f, false);
    SangScript& d = drop(0);
    d.combienTemps = 5;
    step(120);  // two seconds lived
    setClock(0);
    step(20 * 60);
    EXPECT_TRUE(d.gameObject().activeSelf());
    setClock(1);
    step(170);
    EXPECT_TRUE(d.gameObject().activeSelf()) << "three seconds were left";
    step(20);
    EXPECT_FALSE(d.gameObject().activeSelf());
}

// A slow motion that ends while a drop lives: what it lived slowly counts as game time, no more.
TEST_F(SangScriptTest, TheEndOfASlowMotionDoesNotEndTheDropsThatWereBornInIt) {
    setClock(1.0f / 3.0f);
    gestion().bam(0, -0.157f, false);
    SangScript& d = drop(0);
    d.combienTemps = 5;
    step(360);  // two seconds of game time
    setClock(1);
    step(170);
    EXPECT_TRUE(d.gameObject().activeSelf());
    step(20);
    EXPECT_FALSE(d.gameObject().activeSelf());
}

}  // namespace
}  // namespace effects_tests
