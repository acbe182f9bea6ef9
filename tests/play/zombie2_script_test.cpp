/*
 * Checks the fast Zombie2: its speed once activated, then the head that a single tap sends off.
 */
#include "match_fixture.h"
#include "play/zombie2_script.h"

namespace play_tests {
namespace {

TEST_F(MatchFixture, FastZombieRunsAtTwiceTheSpeedAndSendsKindTwo) {
    startMatch();
    clearField();
    platform::Trace::clearRecorded();
    auto* o = pool().GetPooledObject("Zombie2");
    auto* fast = o->getComponent<Zombie2Script>();
    game().zomb.push_back(o);
    fast->activation(2, false, 0);
    fast->dodgeThis = false;
    // Read before holdAt, which sets the velocity to 0.
    EXPECT_FLOAT_EQ(body(*o).velocity().x, 2 * game().vitesseZombie);
    holdAt(*o, 0.2f);
    tapNextFrame();
    ASSERT_EQ(count("head"), 1);
    const auto head = events("head")[0];
    EXPECT_EQ(head["kind"], 2);
    // The held point moved by 0.04 each way: 0.2 to 0.16, -0.177 to -0.137.
    EXPECT_NEAR(head["x"].get<float>(), 0.16f, 1e-5);
    EXPECT_NEAR(head["y"].get<float>(), -0.137f, 1e-5);
    EXPECT_EQ(fast->state, 1);
}

}  // namespace
}  // namespace play_tests
