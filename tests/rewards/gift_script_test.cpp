// The gift button in the real game scene, its time from the driver's stand-in endpoint: when it
// pays, what it shows, and what no time, a video on screen or a trip to the background do.
#include "rewards/gift_script.h"

#include <gtest/gtest.h>

#include "play/object_pooler.h"
#include "rewards/gift_fixture.h"
#include "state/data_saver.h"
#include "state/game_infos.h"

namespace {

using testing_support::GiftFixture;

class GiftScriptTest : public GiftFixture {
protected:
    // Ready, pressed and paid: the count-down of the next gift has started.
    void takeTheGift() {
        ASSERT_TRUE(stepUntilLabel("READY"));
        pressGift();
        ASSERT_TRUE(stepUntilLabel("04:00:00"));
    }
    int activeShowerCoins() const {
        int n = 0;
        if (GiftCoinsScript::instance)
            for (auto* coin : GiftCoinsScript::instance->coins) n += coin->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

TEST_F(GiftScriptTest, FirstLaunchShowsReadyAndATapPaysFiftyWithAShowerOfFortyThenCountsDownFromFourHours) {
    openGameScene();
    ASSERT_TRUE(stepUntilLabel("READY"));
    EXPECT_TRUE(gift().buttonClikable);
    const int before = coins();
    pressGift();
    ASSERT_TRUE(stepUntilLabel("04:00:00"));
    EXPECT_EQ(coins(), before + 50);
    EXPECT_EQ(GiftCoinsScript::combien, 40);
    EXPECT_EQ(GiftCoinsScript::instance->quelReward, 1);
    EXPECT_EQ(activeShowerCoins(), 40);
    // The next gift's server time is stored, and on disk with the coins.
    const int due = Variables::instance->giftTime;
    EXPECT_GE(due, kServerTime + GiftScript::kWaitSeconds);
    EXPECT_LE(due, kServerTime + GiftScript::kWaitSeconds + 1);
    const auto saved = DataSaver::loadData<GameInfos>(Variables::instance->savesName);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->giftTime, due);
    EXPECT_EQ(saved->coins, coins());
    // One tick a second of real time.
    step(60);
    EXPECT_EQ(label(), "03:59:59");
    EXPECT_FALSE(gift().buttonClikable);
}

// The wait is the stored server time less the server's time: nothing else shortens it, and taps
// while it runs pay nothing.
TEST_F(GiftScriptTest, TheWaitFollowsOnlyTheServersClock) {
    openGameScene();
    takeTheGift();
    const int due = Variables::instance->giftTime;
    const int before = coins();
    for (int i = 0; i < 5; ++i) {
        pressGift();
        step(30);
    }
    EXPECT_EQ(coins(), before);
    EXPECT_FALSE(popUpShows("INTERNET"));
    // The server's clock, not the frames, decides: an hour later by the server, an hour less.
    serverSays(kServerTime + 3600);
    engine.sendApplicationPause(true);
    engine.sendApplicationPause(false);
    step(5);
    EXPECT_EQ(gift().tcounter, due - (kServerTime + 3600) - 1);
    EXPECT_EQ(label(), GiftScript::labelFor(gift().tcounter));
    EXPECT_EQ(Variables::instance->giftTime, due);
}

TEST_F(GiftScriptTest, ATapOnReadyWhileAVideoIsOnScreenDoesNotPay) {
    openGameScene();
    ASSERT_TRUE(stepUntilLabel("READY"));
    const int before = coins();
    AdsControl::instance->adsVisible = true;
    pressGift();
    step(10);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(Variables::instance->giftTime, 0);
    EXPECT_TRUE(popUpShows("INTERNET")) << "taken as a tap with no known time";
    EXPECT_TRUE(gift().buttonClikable) << "still offered once the video is gone";
    AdsControl::instance->adsVisible = false;
    closePopUp();
    pressGift();
    step(5);
    EXPECT_EQ(coins(), before + 50);
}

// At 00:00:00 the label empties while the new check runs, then "READY".
TEST_F(GiftScriptTest, TheCountDownEndsWithAnEmptyLabelDuringTheCheckThenReady) {
    openGameScene();
    Variables::instance->giftTime = static_cast<int>(kServerTime) + 3;
    engine.sendApplicationPause(false);
    ASSERT_TRUE(stepUntilLabel("00:00:02"));
    serverSays(std::nullopt);  // the check at zero gets no answer for a while
    ASSERT_TRUE(stepUntilLabel("00:00:01", 70));
    step(60);
    EXPECT_EQ(label(), "");
    EXPECT_FALSE(gift().buttonClikable);
    EXPECT_FALSE(gift().countIsReady);
    serverSays(kServerTime + 10);
    // No check is running now: a tap asks again (and says the internet is missing meanwhile).
    pressGift();
    EXPECT_TRUE(popUpShows("INTERNET"));
    ASSERT_TRUE(stepUntilLabel("READY", 10));
    EXPECT_TRUE(gift().buttonClikable);
}

TEST_F(GiftScriptTest, ReachingZeroWithTheServerThereShowsTheEmptyLabelForTheCheckOnly) {
    openGameScene();
    Variables::instance->giftTime = static_cast<int>(kServerTime) + 2;
    engine.sendApplicationPause(false);
    ASSERT_TRUE(stepUntilLabel("00:00:01"));
    std::vector<std::string> seen;
    for (int i = 0; i < 90 && label() != "READY"; ++i) {
        step();
        if (seen.empty() || seen.back() != label()) seen.push_back(label());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"00:00:01", "", "READY"}));
}

TEST_F(GiftScriptTest, ComingBackFromTheBackgroundRestartsTheCountDownFromTheServersTime) {
    openGameScene();
    takeTheGift();
    step(180);
    ASSERT_EQ(label(), "03:59:57");
    engine.sendApplicationPause(true);
    // Away for ten minutes by the server's clock; the frames know nothing of it.
    serverSays(kServerTime + 600);
    engine.sendApplicationPause(false);
    EXPECT_EQ(gift().tcounter, 0);
    EXPECT_FALSE(gift().countIsReady);
    step(3);
    const int due = Variables::instance->giftTime;
    EXPECT_EQ(label(), GiftScript::labelFor(due - (kServerTime + 600) - 1));
    EXPECT_NE(label(), "03:59:57");
}

TEST_F(GiftScriptTest, WithNoTimeTheLabelIsEmptyAndATapOpensInternetAndAsksAgain) {
    openGameScene(std::nullopt);
    Variables::instance->giftTime = 12345;
    engine.sendApplicationPause(false);
    step(30);
    EXPECT_EQ(label(), "");
    const int before = coins();
    pressGift();
    EXPECT_TRUE(popUpShows("INTERNET"));
    step(10);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(Variables::instance->giftTime, 12345);
    // The network is back: the next tap's check finds the gift due.
    closePopUp();
    serverSays(kServerTime);
    pressGift();
    ASSERT_TRUE(stepUntilLabel("READY", 10));
}

// A second tap while the payout check runs neither pays twice nor claims the internet is gone.
TEST_F(GiftScriptTest, TapsDuringThePayoutCheckAreIgnored) {
    openGameScene();
    ASSERT_TRUE(stepUntilLabel("READY"));
    const int before = coins();
    ASSERT_TRUE(platform::EventSystem::queueClick("ButtonGift"));
    step();
    platform::EventSystem::queueClick("ButtonGift");
    step(10);
    EXPECT_EQ(coins(), before + 50);
    EXPECT_FALSE(popUpShows("INTERNET"));
}

// The server goes away between "READY" and the tap: nothing is paid, the label empties, and the
// gift comes back once a tap's check reaches the server again.
TEST_F(GiftScriptTest, APayoutCheckWithNoAnswerPaysNothingAndTheGiftComesBack) {
    openGameScene();
    ASSERT_TRUE(stepUntilLabel("READY"));
    const int before = coins();
    serverSays(std::nullopt);
    pressGift();
    step(10);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(label(), "");
    EXPECT_EQ(Variables::instance->giftTime, 0);
    serverSays(kServerTime + 60);
    pressGift();
    EXPECT_TRUE(popUpShows("INTERNET"));
    closePopUp();
    ASSERT_TRUE(stepUntilLabel("READY", 10));
    pressGift();
    step(5);
    EXPECT_EQ(coins(), before + 50);
}

TEST_F(GiftScriptTest, TheReadyButtonPulsesEveryThirtyOnePhysicsSteps) {
    openGameScene();
    ASSERT_TRUE(stepUntilLabel("READY"));
    auto& button = gift().gameObject().transform();
    std::vector<float> scales;
    for (int i = 0; i < 200; ++i) {
        step();
        if (scales.empty() || scales.back() != button.localScale().x) scales.push_back(button.localScale().x);
    }
    ASSERT_GE(scales.size(), 5u);
    for (float s : scales) EXPECT_TRUE(s == 1.0f || s == 1.1f) << s;
    pressGift();
    EXPECT_EQ(button.localScale().x, 1.0f);
}

struct LabelCase {
    double seconds;
    const char* text;
};

class GiftLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GiftLabelTest, ShowsHoursMinutesAndSecondsInTwoDigits) {
    EXPECT_EQ(GiftScript::labelFor(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Labels, GiftLabelTest,
                         ::testing::Values(LabelCase{3725, "01:02:05"}, LabelCase{14400, "04:00:00"},
                                           LabelCase{14399, "03:59:59"}, LabelCase{59, "00:00:59"},
                                           LabelCase{60, "00:01:00"}, LabelCase{0, "00:00:00"},
                                           LabelCase{36000 + 9, "10:00:09"}));

}  // namespace
