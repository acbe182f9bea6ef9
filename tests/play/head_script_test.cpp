/*
 * Follows a struck head from launch to basket or miss: its starting velocity, its picture, being
 * struck again, and the nudge when it comes to rest. The launch helper takes a copy from the pool
 * and activates it directly, so a flight can be tested without a walker. A flight settles once,
 * which panier records for a miss as well as for a basket, and the outcome reaches the multiplier,
 * the score or the brain slow motion through the game object.
 */
#include "match_fixture.h"
#include "play/head_script.h"
#include "play/multiplicateur_script.h"

namespace play_tests {
namespace {

class HeadScriptTest : public MatchFixture {
protected:
    HeadScript& launch(float x, float y, bool brain = false, bool disco = false, int kind = 0) {
        auto* o = pool().GetPooledObject("Head");
        game().head.push_back(o);
        auto* h = o->getComponent<HeadScript>();
        h->activation(x, y, brain, disco, kind);
        return *h;
    }
};

struct LaunchCase {
    float x;
    float vx, vy;
};

TEST_F(HeadScriptTest, LaunchVelocityShiftsAlongTheDiagonal) {
    // Both components grow by 4 for each unit of x, measured from 0.14: at 0.15 that is 4 × 0.01 =
    // 0.04, turning -0.62 into -0.58 and 1.555 into 1.595.
    const LaunchCase cases[] = {{0.14f, -0.62f, 1.555f}, {0.145f, -0.6f, 1.575f}, {0.15f, -0.58f, 1.595f},
                                {0.04f, -1.02f, 1.155f}, {0.24f, -0.22f, 1.955f}};
    for (const auto& c : cases) {
        const platform::Vec2 v = HeadScript::launchVelocity(c.x);
        EXPECT_NEAR(v.x, c.vx, 1e-5) << c.x;
        EXPECT_NEAR(v.y, c.vy, 1e-5) << c.x;
    }
}

struct SpriteCase {
    int kind;
    bool disco;
    int sprite;
};

TEST_F(HeadScriptTest, SpriteByKindAndDisco) {
    startMatch();
    const SpriteCase cases[] = {{0, false, 0},   {0, true, 1},    {1, true, 2},    {2, false, 3},  {2, true, 4},
                                {-1, false, 5},  {-2, true, 8},   {-10, false, 10}, {-11, false, 20}, {-16, true, 71}};
    for (const auto& c : cases) {
        auto& h = launch(0.14f, -0.157f, false, c.disco, c.kind);
        EXPECT_EQ(h.quelleImage, c.sprite) << c.kind;
    }
    // A kind outside the table keeps the number of the copy's previous flight.
    auto& previous = launch(0.14f, -0.157f, false, true, -16);
    // Switching the copy off returns it to the pool. The test depends on getting this same copy
    // back, which is why that is asserted before its picture number is compared.
    previous.gameObject().setActive(false);
    auto& keeps = launch(0.14f, -0.157f, false, false, 7);
    ASSERT_EQ(&keeps, &previous) << "the pool hands the same copy out again";
    EXPECT_EQ(keeps.quelleImage, 71);
    // A brain head has its own number and does not go through the table of kinds.
    auto& brain = launch(0.14f, -0.157f, true, false, 0);
    EXPECT_EQ(brain.quelleImage, 10000);
}

TEST_F(HeadScriptTest, AMissResetsTheMultiplierButADiscoMissDoesNot) {
    startMatch();
    game().multiplicateurScript->multi = 4;
    auto& disco = launch(0.3f, 0.0f, false, true);
    // Sent straight down from below the hoop, the head is settled as a miss within two steps.
    body(disco.gameObject()).setVelocity({0, -1});
    step(2);
    EXPECT_TRUE(disco.panier);
    EXPECT_EQ(game().multiplicateurScript->multi, 4);
    auto& normal = launch(0.3f, 0.0f);
    body(normal.gameObject()).setVelocity({0, -1});
    step(2);
    EXPECT_TRUE(normal.panier);
    EXPECT_EQ(game().multiplicateurScript->multi, 0);
    // The disco miss is recorded like the other one; only its effect on the multiplier is left
    // out.
    EXPECT_EQ(count("miss"), 2);
}

TEST_F(HeadScriptTest, AStruckAgainHeadFliesAgainAndCanStillScore) {
    startMatch();
    clearField();
    auto& h = launch(0.2f, -0.1f);
    body(h.gameObject()).setVelocity({0, -0.5f});
    step();
    ASSERT_TRUE(h.panier) << "counted as missed";
    // Put back within reach, sinking slowly, so that the tap meets it in the zone. The trace is
    // then cleared to drop the first miss from the counts.
    holdAt(h.gameObject(), 0.145f, -0.157f);
    body(h.gameObject()).setVelocity({0, -0.1f});
    platform::Trace::clearRecorded();
    tapNextFrame();
    // The strike has to take the flag back, since a head that counts as settled could not score.
    EXPECT_FALSE(h.panier);
    EXPECT_EQ(count("strike"), 1);
    EXPECT_TRUE(stepUntil([&] { return count("basket") + count("miss") > 0; }, 200));
    EXPECT_EQ(count("basket"), 1) << "the re-strike throws it as a head from x = 0.145";
}

TEST_F(HeadScriptTest, ABrainHeadCannotBeStruckAgainAndItsMissEndsTheSlowMotion) {
    startMatch();
    clearField();
    game().cerveauCount = 3;
    game().departTete(0, 1, 0.14f, -0.157f, false, true);
    ASSERT_TRUE(game().ralentiCerveau);
    // The newest entry in the list is the brain head that departTete has just thrown.
    auto& h = *game().head.back()->getComponent<HeadScript>();
    holdAt(h.gameObject(), 0.2f, -0.15f);
    body(h.gameObject()).setVelocity({0, -0.2f});
    platform::Trace::clearRecorded();
    tapNextFrame();
    EXPECT_EQ(count("strike"), 0);
    EXPECT_FALSE(game().ralentiCerveau) << "the miss ended it";
    // The trace was cleared after the brain strike, so this one salvo is the launch that was
    // waiting for the brain to end.
    EXPECT_EQ(count("salvo"), 1);
}

TEST_F(HeadScriptTest, ARestingHeadIsNudgedAfterASecond) {
    startMatch();
    clearField();
    auto& h = launch(0.0f, 0.5f);
    auto& b = body(h.gameObject());
    // A kinematic body is not pulled down by gravity, so its speed stays 0 and the head counts as
    // resting.
    b.setBodyType(platform::BodyType::Kinematic);  // held in place, as on the rim
    b.setVelocity({0, 0});
    step(30);
    EXPECT_NE(h.temps, 0);
    // temps holds the real time at which the rest was noticed; its next change shows that the
    // nudge has come.
    const float noted = h.temps;
    stepUntil([&] { return h.temps != noted; }, 90);
    EXPECT_GT(platform::Time::realtimeSinceStartup() - noted, 1.0f);
    const auto v = b.velocity();
    // A sideways nudge is either none at all or at least 0.1, so 0.05 would fail; both components
    // stay within 0.5.
    EXPECT_TRUE(v.x == 0 || std::abs(v.x) >= 0.1f);
    EXPECT_LE(std::abs(v.x), 0.5f + 1e-6);
    EXPECT_LE(std::abs(v.y), 0.5f + 1e-6);
}

TEST_F(HeadScriptTest, AFinishedHeadLowDownComesToTheFront) {
    startMatch();
    clearField();
    auto& h = launch(0.0f, 0.2f);
    body(h.gameObject()).setVelocity({0, -1});
    // Twelve frames at 1 unit a second are a fall of 0.2 before gravity adds to it, which takes
    // the head from 0.2 to 0 or lower.
    step(12);
    EXPECT_TRUE(h.panier);
    EXPECT_EQ(h.spriteRenderer->sortingLayerName(), "HeadFront");
}

// The hoop and the heads' gravity go together: struck from the middle of the zone a head scores,
// struck too early or too late it misses.
struct FlightCase {
    float headX;
    bool scores;
};

TEST_F(HeadScriptTest, HeadsFromTheMiddleOfTheZoneScoreAndTheOthersMiss) {
    // The rows pin scoring from 0.13 to 0.18 and missing at 0.1 and 0.22. Where the limits lie in
    // between is left open, so small changes to gravity or hoop may still pass.
    const FlightCase cases[] = {{0.14f, true},  {0.15f, true},  {0.13f, true},   {0.18f, true},
                                {0.08f, false}, {0.1f, false},  {0.22f, false},  {0.25f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("head from x = " + std::to_string(c.headX));
        engine.loadSceneNow(scenes::kGameScene);
        step();
        startMatch();
        clearField();
        platform::Trace::clearRecorded();
        launch(c.headX, -0.157f);
        // The wait must succeed before the outcome is compared: a head that never settled has no
        // basket and would otherwise pass as a miss.
        ASSERT_TRUE(stepUntil([&] { return count("basket") + count("miss") > 0; }, 300));
        EXPECT_EQ(count("basket") == 1, c.scores);
    }
}

}  // namespace
}  // namespace play_tests
