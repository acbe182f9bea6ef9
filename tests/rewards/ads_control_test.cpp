// The rewarded-video controller against a scripted ad client: when a reward is paid, which payout
// a code selects, what is kept loaded, and what a failed or abandoned video leaves behind.
#include "rewards/ads_control.h"

#include <gtest/gtest.h>

#include "flow/canvas_pop_up_script.h"
#include "menu/menu_control.h"
#include "menu/stats_script.h"
#include "platform/settings.h"
#include "rewards/scripted_ad_client.h"
#include "scenes/popup_layout.h"
#include "scenes/variables_object.h"
#include "state/variables.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::ScriptedAd;
using testing_support::ScriptedAdClient;

// The controller runs in a real engine while its ad service is played by the test. Loads it asks
// for wait in client.pending until fill or fail answers them, the ad's open, earn, close and
// failToOpen stand for what the service reports, and step runs the frames in which a reward can be
// paid.
class AdsControlTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Settings::resetToDefaults();
        // Set before the controller is created, because the controller initialises the service
        // through this client.
        platform::setAdClient(&client);
        scenes::addVariablesObject(engine);
        engine.createObject("AdsControl").addComponent<AdsControl>();
        scenes::addPopUpDialog(engine);
        menu = &engine.createObject("Menu").addComponent<MenuControl>();
        stats = &engine.createObject("Stats").addComponent<StatsScript>();
        step();
        ASSERT_NE(AdsControl::instance, nullptr);
        // Starting prices above zero let a payout show as a drop of one: code 1005 lowers
        // character price 5 and code 2007 lowers weapon price 7.
        Variables::instance->characterPrices[5] = 3;
        Variables::instance->weaponPrices[7] = 2;
        Variables::instance->saviorPrices[1] = 2;
        // With this stat chosen, code 5000 lowers the savior price set above.
        stats->quelleStat = "savior";
    }
    // The client is a member of the fixture, so the platform must let go of it before the fixture
    // is destroyed.
    void TearDown() override {
        EngineFixture::TearDown();
        platform::setAdClient(nullptr);
        platform::Settings::resetToDefaults();
    }

    // Valid only while a controller exists; once the engine's objects are destroyed the instance
    // is null.
    AdsControl& ads() { return *AdsControl::instance; }
    // The ad the controller holds after asking for one (and the pending load answered).
    std::shared_ptr<ScriptedAd> loadOne() {
        // If a showable ad is already held this asks for nothing, the loop has nothing to answer,
        // and the held ad is returned.
        ads().LoadRewarded();
        while (!client.pending.empty()) client.fill();
        // Taken from the controller and not from fill, so a test acts on the very ad that
        // showRewarded will use.
        return std::dynamic_pointer_cast<ScriptedAd>(ads().rewardedAd);
    }
    // Counts since the trace was last cleared, so a test that loops over cases has to clear it for
    // each one.
    std::size_t rewardsPaid() const { return platform::Trace::recorded("reward").size(); }

    ScriptedAdClient client;
    MenuControl* menu = nullptr;
    StatsScript* stats = nullptr;
};

TEST_F(AdsControlTest, InitialisesTheServiceOnceAndLoadsForTheBuildsUnit) {
    EXPECT_EQ(client.initialisations, 1);
    loadOne();
    ASSERT_EQ(client.units.size(), 1u);
    EXPECT_EQ(client.units[0], platform::Settings::get("adUnitId"));
    EXPECT_TRUE(ads().rewardedReady(true));
}

TEST_F(AdsControlTest, DevelopmentBuildsAskForTheNetworksTestUnit) {
    // Set after the controller has started and before the load, which shows that the unit is
    // chosen when an ad is requested.
    Variables::instance->development = true;
    loadOne();
    EXPECT_EQ(client.units.back(), platform::Settings::get("adTestUnitId"));
}

// The reward is paid in the first frame after the later of "earned" and "closed", whatever their
// order, and only once.
TEST_F(AdsControlTest, PayoutWaitsForBothEarnedAndClosedInEitherOrder) {
    struct Case {
        const char* name;
        bool earnFirst;
    };
    for (const Case c : {Case{"earned then closed", true}, Case{"closed then earned", false}}) {
        SCOPED_TRACE(c.name);
        // Drops the reward event of the case before, so the counts below start from zero.
        platform::Trace::clearRecorded();
        auto ad = loadOne();
        // The price carries over between the cases, 3 in the first and 2 in the second, so each
        // compares with its own start.
        const int before = Variables::instance->characterPrices[5];
        ads().showRewarded(1005);
        ad->open();
        EXPECT_TRUE(ads().adsVisible);
        if (c.earnFirst) ad->earn();
        else ad->close();
        // Several frames pass, so a payout that was merely late would show up here.
        step(3);
        EXPECT_EQ(rewardsPaid(), 0u) << "one of the two is still missing";
        EXPECT_EQ(Variables::instance->characterPrices[5], before);
        if (c.earnFirst) ad->close();
        else ad->earn();
        // Checked before any step: the callbacks only leave their marks, and the payout itself
        // belongs to the next frame.
        EXPECT_EQ(rewardsPaid(), 0u) << "never inside the service's callback";
        step();
        EXPECT_EQ(rewardsPaid(), 1u);
        EXPECT_EQ(Variables::instance->characterPrices[5], before - 1);
        // Paying sets the code back to -1 and clears both marks, which is why the three further
        // frames below pay nothing more.
        EXPECT_EQ(ads().quelRewarded, -1);
        EXPECT_FALSE(ads().RewardVideoCompleted);
        EXPECT_FALSE(ads().finRewardedVideo);
        step(3);
        EXPECT_EQ(rewardsPaid(), 1u);
        client.fill();  // the load the close asked for
    }
}

TEST_F(AdsControlTest, AVideoClosedBeforeEarningPaysNothingAndTheNextPaysOnItsReward) {
    auto first = loadOne();
    ads().showRewarded(2007);
    first->open();
    first->close();
    step(3);
    EXPECT_EQ(rewardsPaid(), 0u);
    // The close mark and the code both outlive the unpaid video; only the earned mark is missing.
    EXPECT_TRUE(ads().finRewardedVideo);
    EXPECT_EQ(ads().quelRewarded, 2007);
    EXPECT_EQ(Variables::instance->weaponPrices[7], 2);
    EXPECT_FALSE(ads().adsVisible);

    // The close left its mark, so the next video pays as soon as its reward is earned.
    auto second = client.fill();
    ads().showRewarded(2007);
    second->open();
    // The second video is never closed here. The mark left by the first close completes the pair,
    // so the weapon price falls from 2 to 1 in the next frame.
    second->earn();
    step();
    EXPECT_EQ(rewardsPaid(), 1u);
    EXPECT_EQ(Variables::instance->weaponPrices[7], 1);
}

TEST_F(AdsControlTest, CodesAreDecodedByRange) {
    struct Case {
        int code;
        bool paid;
        int characterDelta, weaponDelta, saviorDelta;
    };
    // The rows sit at the edges of the ranges: 999 pays nothing while 1999 does, and 5000 pays
    // while 4999 and 5999 do not. A paid row with three zeros, such as 300 or 6000, records a
    // reward but leaves the three watched prices alone.
    const Case cases[] = {
        {999, false, 0, 0, 0},  {1005, true, -1, 0, 0}, {1999, true, 0, 0, 0},  {2007, true, 0, -1, 0},
        {2999, true, 0, 0, 0},  {3000, false, 0, 0, 0}, {4999, false, 0, 0, 0}, {5000, true, 0, 0, -1},
        {5999, false, 0, 0, 0}, {300, true, 0, 0, 0},   {6000, true, 0, 0, 0},  {-1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Prices go back to 3 for each row, so the deltas in the table do not add up from row to
        // row.
        Variables::instance->characterPrices[5] = 3;
        Variables::instance->weaponPrices[7] = 3;
        Variables::instance->saviorPrices[1] = 3;
        platform::Trace::clearRecorded();
        auto ad = loadOne();
        ads().showRewarded(c.code);
        ad->open();
        ad->earn();
        ad->close();
        step();
        // Fatal on purpose, because the next check reads the first recorded reward and there must
        // be one.
        ASSERT_EQ(rewardsPaid(), c.paid ? 1u : 0u);
        if (c.paid) {
            EXPECT_EQ(platform::Trace::recorded("reward")[0]["code"], c.code);
        }
        EXPECT_EQ(Variables::instance->characterPrices[5], 3 + c.characterDelta);
        EXPECT_EQ(Variables::instance->weaponPrices[7], 3 + c.weaponDelta);
        EXPECT_EQ(Variables::instance->saviorPrices[1], 3 + c.saviorDelta);
        // An unknown code changes no flag: it waits for the next showRewarded.
        EXPECT_EQ(ads().RewardVideoCompleted, !c.paid);
        EXPECT_EQ(ads().quelRewarded, c.paid ? -1 : c.code);
        // An unpaid row leaves both marks set. Uncleared, they would let the next row pay before
        // its own video was earned and closed.
        ads().RewardVideoCompleted = false;
        ads().finRewardedVideo = false;
        client.fill();  // the load the close asked for
    }
}

// With false the answer depends only on whether an ad is held; with true the ad must also say that
// it can be shown.
TEST_F(AdsControlTest, HeldAdIsReadyWithoutAskingButNotShowableWhenTheServiceRefuses) {
    EXPECT_FALSE(ads().rewardedReady(false));
    EXPECT_FALSE(ads().rewardedReady(true));
    auto ad = loadOne();
    ad->showable = false;
    EXPECT_TRUE(ads().rewardedReady(false));
    EXPECT_FALSE(ads().rewardedReady(true));
}

TEST_F(AdsControlTest, LoadRewardedKeepsAShowableAdAndReplacesOneThatCannotBeShown) {
    auto ad = loadOne();
    ads().LoadRewarded();
    EXPECT_TRUE(client.pending.empty()) << "a showable ad stays in place";
    EXPECT_EQ(ads().rewardedAd, ad);

    ad->showable = false;
    ads().LoadRewarded();
    // The old ad is destroyed at the request itself, so the controller holds none until the new
    // load is answered.
    EXPECT_TRUE(ad->destroyed);
    EXPECT_EQ(ads().rewardedAd, nullptr);
    ASSERT_EQ(client.pending.size(), 1u);
}

TEST_F(AdsControlTest, TwoPendingLoadsKeepTheAdDeliveredLast) {
    // A pending load does not count as a held ad, so the second call sends a request of its own
    // and both are answered later.
    ads().LoadRewarded();
    ads().LoadRewarded();  // the scene loaded again while the first load is pending
    ASSERT_EQ(client.pending.size(), 2u);
    auto first = client.fill();
    auto second = client.fill();
    EXPECT_EQ(ads().rewardedAd, second);
}

TEST_F(AdsControlTest, AFailedLoadIsLoggedAsAnErrorAndLeavesNoAd) {
    ads().LoadRewarded();
    client.fail("No fill.");
    EXPECT_EQ(ads().rewardedAd, nullptr);
    const auto errors = platform::Trace::recorded("error");
    ASSERT_EQ(errors.size(), 1u);
    // The controller puts its own words in front of the message that the service gave.
    EXPECT_EQ(errors[0]["text"], "Rewarded ad failed to load an ad with error : No fill.");
}

TEST_F(AdsControlTest, AFailedOpenShowsInternetReloadsAndPaysNothing) {
    auto ad = loadOne();
    ads().showRewarded(300);
    // The ad never opens, is never earned and never closes, so neither mark for a payout is set
    // and the code 300 simply stays.
    ad->failToOpen();
    step(2);
    EXPECT_FALSE(ads().adsVisible);
    ASSERT_NE(CanvasPopUpScript::instance, nullptr);
    EXPECT_EQ(CanvasPopUpScript::instance->type, "INTERNET");
    EXPECT_TRUE(CanvasPopUpScript::instance->isOpen());
    EXPECT_TRUE(ad->destroyed);
    EXPECT_EQ(client.pending.size(), 1u) << "the next video is requested";
    EXPECT_EQ(ads().quelRewarded, 300) << "left as it was";
    EXPECT_EQ(rewardsPaid(), 0u);
}

TEST_F(AdsControlTest, ClosingAVideoAsksForTheNextOne) {
    auto ad = loadOne();
    ads().showRewarded(300);
    ad->open();
    ad->close();
    // No frame is stepped here: destroying the old ad and asking for the next both happen within
    // the close callback.
    EXPECT_TRUE(ad->destroyed);
    EXPECT_EQ(ads().rewardedAd, nullptr);
    EXPECT_EQ(client.pending.size(), 1u);
}

TEST_F(AdsControlTest, ShowingWithoutAnAdOpensInternetAndNeverPays) {
    // With the close mark already there only the earned mark is missing, so this shows that a
    // request without an ad does not count as earned.
    ads().finRewardedVideo = true;  // left by an earlier video closed early
    ads().showRewarded(1005);
    step(2);
    EXPECT_EQ(CanvasPopUpScript::instance->type, "INTERNET");
    EXPECT_EQ(rewardsPaid(), 0u);
    EXPECT_EQ(Variables::instance->characterPrices[5], 3);
}

TEST_F(AdsControlTest, TheGiftPaysFiftyCoinsWithoutAVideo) {
    Variables::instance->coins = 10;
    // An earned mark and a code are left waiting, to show that the gift clears them: coins go from
    // 10 to 60, and the step afterwards does not lower the character price.
    ads().RewardVideoCompleted = true;
    ads().quelRewarded = 1005;
    ads().donneGift();
    EXPECT_EQ(Variables::instance->coins, 60);
    EXPECT_FALSE(ads().RewardVideoCompleted);
    EXPECT_EQ(ads().quelRewarded, -1);
    step();
    EXPECT_EQ(Variables::instance->characterPrices[5], 3);
}

TEST_F(AdsControlTest, ASecondControllerRemovesItselfAndTheFirstKeepsItsAdAndMark) {
    auto ad = loadOne();
    ads().setDejaContinued();
    // Kept before the second controller is created, so the checks below can tell which of the two
    // remained.
    AdsControl* first = AdsControl::instance;
    engine.createObject("AdsControl").addComponent<AdsControl>();
    // The second controller needs frames to remove itself; after them a search of the engine finds
    // the first one.
    step(2);
    EXPECT_EQ(AdsControl::instance, first);
    EXPECT_EQ(ads().rewardedAd, ad);
    EXPECT_TRUE(ads().getDejaContinued());
    EXPECT_EQ(engine.findObjectOfType<AdsControl>(), first);
    ads().resetDejaContinued();
    EXPECT_FALSE(ads().getDejaContinued());
}

TEST_F(AdsControlTest, ALoadAnsweredAfterTheControllerWentIsDropped) {
    ads().LoadRewarded();
    // The request is still pending when its controller goes, so the answer arrives with nobody to
    // hold the ad. It has to be destroyed on delivery, and the callback must not rely on the
    // instance, which is null by then.
    engine.destroyAll();
    EXPECT_EQ(AdsControl::instance, nullptr);
    auto ad = client.fill();
    EXPECT_TRUE(ad->destroyed);
}

}  // namespace
