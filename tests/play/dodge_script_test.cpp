/*
 * Follows three on-screen hints frame by frame: the dodge banner, the arrow shown at low scores
 * and the pulsing tap hint. The tests step the engine and read each script's state, scale,
 * position or alpha after a known number of frames.
 */
#include "match_fixture.h"
#include "platform/ui.h"
#include "play/dodge_script.h"
#include "play/fleche_script.h"
#include "play/tap_script.h"

namespace play_tests {
namespace {

TEST_F(MatchFixture, TheDodgeBannerGrowsShakesHalfASecondAndShrinks) {
    startMatch();
    step(30);  // the in-match overlay has finished coming in
    auto& dodge = *DodgeScript::instance;
    dodge.Activation();
    EXPECT_FLOAT_EQ(dodge.transform().localScale().y, 0);
    step();  // the activation is taken up; nothing else this frame
    EXPECT_EQ(dodge.state, 1);
    step(3);  // 0.4, 0.8, then 1 exactly
    EXPECT_EQ(dodge.state, 2);
    EXPECT_FLOAT_EQ(dodge.transform().localScale().y, 1);
    EXPECT_TRUE(dodge.image->enabled());
    bool moved = false;
    // 28 steps stay inside the half second, which is 30 frames at 60 a second. The six steps after
    // the loop cover the end of the shaking and the shrinking.
    for (int i = 0; i < 28; ++i) {
        step();
        const auto p = dodge.transform().localPosition();
        EXPECT_LE(std::abs(p.x - dodge.posX), 0.005f + 1e-6);
        EXPECT_LE(std::abs(p.y - dodge.posY), 0.0025f + 1e-6);
        // An offset may be zero in a given frame, so movement is required only once.
        moved = moved || p.x != dodge.posX;
    }
    EXPECT_TRUE(moved);
    step(6);
    EXPECT_EQ(dodge.state, 3);
    EXPECT_FALSE(dodge.image->enabled());
    EXPECT_FLOAT_EQ(dodge.transform().localScale().y, 0);
}

TEST_F(MatchFixture, TheHintArrowBlinksThreeTimesPerSalvoWhileTheScoreIsLow) {
    auto& fleche = *game().flecheScript;
    ASSERT_NE(fleche.state, 10) << "the first loads of the game scene show it";
    startMatch();
    int shows = 0;
    float lastScale = 0;
    for (int i = 0; i < 200 && fleche.state != 6; ++i) {
        step();
        const float s = fleche.fleche->transform().localScale().x;
        // Counts rises from 0 to 1, not frames at full size, so lastScale must be updated after
        // this test.
        if (s == 1 && lastScale == 0) ++shows;
        lastScale = s;
    }
    EXPECT_EQ(fleche.state, 6);
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(lastScale, 0);
    game().score = 5;
    step(2);
    EXPECT_FALSE(fleche.gameObject().activeSelf()) << "gone for good once the score passes 4";
}

TEST_F(MatchFixture, TheTapHintPulses) {
    auto* tap = engine.findObjectOfType<TapScript>();
    ASSERT_NE(tap, nullptr);
    const float before = tap->val;
    step();
    EXPECT_NEAR(tap->val, before - 0.03f > 0 ? before - 0.03f : 1.0f, 1e-6);
    // 0.02 - 0.03 falls below 0, so the value wraps to 1 instead of going negative.
    tap->val = 0.02f;
    step();
    EXPECT_FLOAT_EQ(tap->val, 1);
    EXPECT_FLOAT_EQ(tap->image->color().a, 1);
}

}  // namespace
}  // namespace play_tests
