// The coin shower after the gift and after the double-coins reward: its phases in order, the
// amount shown, the coins that fly into the counter, the darkened screen and the blocker.
#include "rewards/gift_coins_script.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow/double_coins_script.h"
#include "flow/pause_fond_script.h"
#include "game_over/game_over_fixture.h"
#include "platform/ui.h"
#include "rewards/gift_fixture.h"

namespace {

// Steps until the shower is done, noting each state it went through and what was on screen.
struct Watched {
    // A state is added when it differs from the last one noted, so a phase lasting many frames
    // takes one entry and a return to an earlier phase would show up.
    std::vector<int> states;
    int mostCoinsShown = 0;
    bool blockerShown = false;
    bool darkened = false;
};

// The step comes in as a callable because the fixtures' own step() is out of reach here. With a
// null `fond`, `darkened` stays false.
template <class Step>
Watched watchShower(Step step, const PauseFondScript* fond) {
    Watched w;
    auto& shower = *GiftCoinsScript::instance;
    // The cap of 900 frames ends the loop if the shower sticks. Call this before the shower
    // reaches 6: otherwise no frame runs and `states` stays empty, which makes back() on it
    // invalid.
    for (int i = 0; i < 900 && shower.state != 6; ++i) {
        step();
        if (w.states.empty() || w.states.back() != shower.state) w.states.push_back(shower.state);
        int shown = 0;
        for (auto* coin : shower.coins) shown += coin->activeInHierarchy() ? 1 : 0;
        w.mostCoinsShown = std::max(w.mostCoinsShown, shown);
        w.blockerShown = w.blockerShown || shower.gameObjectButton->activeInHierarchy();
        w.darkened = w.darkened || (fond && fond->getAlpha() >= 0.7f);
    }
    return w;
}

class GiftShowerTest : public testing_support::GiftFixture {};

TEST_F(GiftShowerTest, TheGiftsShowerPopsFortyCoinsShowsFiftyAndFliesThemIntoTheCounter) {
    openGameScene();
    ASSERT_TRUE(stepUntilLabel("READY"));
    pressGift();
    // pressGift() has already stepped the click's own frame; the payout then waits for a time
    // check, so the shower gets two more frames to start.
    step(2);
    auto& shower = *GiftCoinsScript::instance;
    ASSERT_EQ(shower.state, 1);
    for (auto* coin : shower.coins) {
        const auto p = coin->transform().position();
        EXPECT_TRUE(p.x >= -0.35f && p.x <= 0.36f && p.y >= -0.35f && p.y <= 0.36f);
        // The coins are placed but still at scale zero, so this has to be looked at before any
        // further step.
        EXPECT_EQ(coin->transform().localScale().x, 0);
    }
    const Watched w = watchShower([this] { step(); }, shower.pauseFondScript);
    EXPECT_EQ(w.states, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The number of coin objects and the amount written are separate: 40 coins fly while the text
    // says 50.
    EXPECT_EQ(w.mostCoinsShown, 40);
    EXPECT_TRUE(w.blockerShown);
    EXPECT_TRUE(w.darkened);
    EXPECT_EQ(shower.textCoins->text(), "50");
    for (auto* coin : shower.coins) EXPECT_FALSE(coin->activeInHierarchy());
    EXPECT_FALSE(shower.gameObjectButton->activeInHierarchy());
    EXPECT_FALSE(shower.gameObjectText->activeInHierarchy());
    step(20);  // the dark fades out and the pause panel goes with it
    EXPECT_FALSE(shower.pauseFondScript->gameObject().activeInHierarchy());
}

TEST_F(GiftShowerTest, ANewPayoutRestartsTheShowerFromTheBeginning) {
    openGameScene();
    auto& shower = *GiftCoinsScript::instance;
    shower.go();
    step(80);
    ASSERT_GT(shower.state, 1);
    shower.go();
    EXPECT_EQ(shower.state, 1);
    EXPECT_EQ(shower.pret, 0);
    int shown = 0;
    // Counting by tag across the whole scene, not through `shower.coins`, also catches coins left
    // over from the first shower, which would push the total above 40.
    for (auto* o : engine.findAllWithTag("Coins")) shown += o->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 40) << "the first shower's coins went back to the pool";
    EXPECT_EQ(watchShower([this] { step(); }, nullptr).states.back(), 6);
}

class DoubleCoinsShowerTest : public testing_support::GameOverFixture {};

TEST_F(DoubleCoinsShowerTest, ARewardOfOneCoinShowsOneCoinAndTheAmountOne) {
    openGameScene();
    Variables::instance->coins = 100;
    loseRun(3, 1, 50);
    ASSERT_TRUE(stepUntilState(22));
    platform::driverHooks().ads("earn");
    ASSERT_TRUE(platform::EventSystem::queueClick("DoubleCoins"));
    // Stops on the first frame in state 1, so that watchShower() sees the shower from its start.
    for (int i = 0; i < 10 && GiftCoinsScript::instance->state != 1; ++i) step();
    auto& shower = *GiftCoinsScript::instance;
    ASSERT_EQ(shower.state, 1);
    EXPECT_EQ(shower.quelReward, 2);
    EXPECT_EQ(GiftCoinsScript::combien, 1);
    EXPECT_EQ(Variables::instance->coins, 101);
    const Watched w = watchShower([this] { step(); }, shower.pauseFondScript);
    EXPECT_EQ(w.mostCoinsShown, 1);
    EXPECT_EQ(shower.textCoins->text(), "1");
    EXPECT_EQ(w.states.back(), 6);
    // The coin was already added before the shower ran (100 + 1 = 101), so the flight into the
    // counter must not add it again.
    EXPECT_EQ(Variables::instance->coins, 101) << "paid once";
}

}  // namespace
