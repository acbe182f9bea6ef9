// A zombie that stands exactly at x = 0.2 when the tap comes (the real game headless, the walker
// held there): its head starts at (0.14, −0.157) with velocity (−0.62, 1.555) and scores.
#include "play/match_fixture.h"

namespace play_tests {
namespace {

TEST_F(MatchFixture, AZombieStandingAtTwoTenthsSendsItsHeadIntoTheHoop) {
    startMatch();
    auto& first = walker(0);
    for (std::size_t i = 1; i < game().zomb.size(); ++i) walker(i).setActive(false);
    game().tailleSalve = 0;
    holdAt(first, 0.2f);
    platform::Trace::clearRecorded();
    tapNextFrame();
    const auto heads = events("head");
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_FLOAT_EQ(heads[0]["x"].get<float>(), 0.14f);
    EXPECT_FLOAT_EQ(heads[0]["y"].get<float>(), -0.157f);
    EXPECT_NEAR(heads[0]["vx"].get<float>(), -0.62f, 1e-5);
    EXPECT_NEAR(heads[0]["vy"].get<float>(), 1.555f, 1e-5);
    ASSERT_TRUE(stepUntil([&] { return count("basket") + count("miss") > 0; }, 300));
    EXPECT_EQ(count("basket"), 1);
    EXPECT_EQ(game().score, 1);
}

}  // namespace
}  // namespace play_tests
