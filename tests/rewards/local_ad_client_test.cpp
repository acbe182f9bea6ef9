// The house ad: loads answer on a later frame, a shown ad puts its card over the game, counts five
// real seconds down, earns its reward, then lets the viewer close it; the `ads` script command
// changes how the next videos behave.
#include "platform/local/local_ad_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/driver.h"
#include "platform/local/house_ad_card.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/game_fixture.h"

namespace {

using platform::HouseAdCard;

class LocalAdClientTest : public testing_support::GameFixture {
protected:
    // The settings go back to defaults before the game starts, because a house ad client takes its
    // starting mode from them. TearDown resets them again so that a test's changes don't reach the
    // next one.
    void SetUp() override {
        platform::Settings::resetToDefaults();
        GameFixture::SetUp();
        client = dynamic_cast<platform::LocalAdClient*>(platform::adClient());
        ASSERT_NE(client, nullptr) << "the modules install the house ad";
    }
    void TearDown() override {
        // Lets go of the ad while the engine is still up, before the base fixture takes the game
        // down.
        ad.reset();
        GameFixture::TearDown();
        platform::Settings::resetToDefaults();
    }

    // Loads one ad and records every event it raises, in order.
    void load(const std::string& unit = platform::Settings::get("adUnitId")) {
        // A failed load leaves `ad` null and its message in `error`. A successful one gets
        // handlers that all write to the same `events` list, so tests can compare the order across
        // different callbacks, including the reward from show().
        client->loadRewarded(unit, {}, [this](std::shared_ptr<platform::RewardedAd> a, std::optional<platform::AdError> e) {
            ad = std::move(a);
            if (e) error = e->message;
            if (!ad) return;
            ad->onAdPaid = [this](const platform::AdValue& v) {
                events.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode);
            };
            ad->onAdImpressionRecorded = [this] { events.push_back("impression"); };
            ad->onAdClicked = [this] { events.push_back("clicked"); };
            ad->onAdFullScreenContentOpened = [this] { events.push_back("opened"); };
            ad->onAdFullScreenContentClosed = [this] { events.push_back("closed"); };
            ad->onAdFullScreenContentFailed = [this](const platform::AdError&) { events.push_back("failed"); };
        });
    }
    void show() {
        ad->show([this](const platform::AdReward&) { events.push_back("earned"); });
    }
    // Looked up afresh on each call, since the card's object comes and goes during a test and a
    // kept pointer could dangle.
    platform::GameObject* card() const { return engine.find(HouseAdCard::kCardName); }
    platform::Text* countdown() const {
        auto* o = engine.find("HouseAdCountdown");
        return o ? o->getComponent<platform::Text>() : nullptr;
    }
    bool closeShown() const { return engine.find(HouseAdCard::kCloseButtonName) != nullptr; }

    platform::LocalAdClient* client = nullptr;
    std::shared_ptr<platform::RewardedAd> ad;
    std::string error;
    std::vector<std::string> events;
};

TEST_F(LocalAdClientTest, ALoadAnswersOnTheNextFrameNeverInsideTheCall) {
    load();
    EXPECT_EQ(ad, nullptr);
    step();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->canShowAd());
    EXPECT_NE(ad->responseInfo().find("quillmoor-rewarded-house"), std::string::npos);
}

TEST_F(LocalAdClientTest, LoadFailures) {
    struct Case {
        const char* name;
        std::string unit;
        const char* mode;
        std::string message;
    };
    const Case cases[] = {
        {"unknown unit", "someone-elses-unit", "fill", "Invalid ad unit id: \"someone-elses-unit\""},
        {"empty unit", "", "fill", "Invalid ad unit id: \"\""},
        {"no fill", platform::Settings::get("adUnitId"), "nofill", "No fill."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A mode stays set until the next command, so each case names its own, even plain "fill".
        // The ad and error are cleared too, or a result from the case before could satisfy the
        // checks.
        platform::driverHooks().ads(c.mode);
        ad.reset();
        error.clear();
        load(c.unit);
        step();
        EXPECT_EQ(ad, nullptr);
        EXPECT_EQ(error, c.message);
    }
}

TEST_F(LocalAdClientTest, AdsUnavailableInTheSettingsMeansNoFill) {
    platform::Settings::set("adsAvailable", "false");
    // The mode is read when a client is built, so the changed setting is tested on a new client,
    // not on the one installed in SetUp.
    platform::LocalAdClient off(engine);
    EXPECT_EQ(off.mode(), platform::HouseAdMode::NoFill);
}

TEST_F(LocalAdClientTest, TheCardCountsFiveRealSecondsDownThenEarnsAndOffersClose) {
    load();
    step();
    show();
    // The ad is used up as soon as show() is called, a frame before its card is looked for.
    EXPECT_FALSE(ad->canShowAd()) << "one show per ad";
    step();
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ((std::vector<std::string>{"opened", "impression", "paid 0 XXX"}), events);
    EXPECT_EQ(countdown()->text(), "Reward in 5");
    EXPECT_FALSE(closeShown());

    platform::Time::setTimeScale(0);  // a paused game does not stretch the video
    // At 60 frames a second, 150 frames are 2.5 seconds; the 2.5 left are shown rounded up, as 3.
    step(150);
    EXPECT_EQ(countdown()->text(), "Reward in 3");
    // Now 298 frames, about 4.97 seconds, have passed since the card opened, just short of the
    // reward. The three steps further down make it 301, about 5.02 seconds, and cross the line.
    step(148);
    EXPECT_EQ(events.size(), 3u) << "not earned before five seconds";
    EXPECT_FALSE(closeShown());
    step(3);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events.back(), "earned");
    EXPECT_TRUE(closeShown());
    EXPECT_EQ(countdown()->text(), "Reward earned");

    ASSERT_TRUE(platform::EventSystem::queueClick(HouseAdCard::kCloseButtonName));
    step();
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(client->showing());
    // The close is reported in the frame of the click, while the card's object is given one more
    // frame to disappear.
    step();
    EXPECT_EQ(card(), nullptr);
    // The time scale is global, so it is put back for whatever runs next.
    platform::Time::setTimeScale(1);
}

TEST_F(LocalAdClientTest, TheCardCatchesTouchesAndSurvivesASceneLoad) {
    load();
    step();
    show();
    step();
    auto* blocker = engine.find("HouseAdBlocker");
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->getComponent<platform::Image>()->raycastTarget());
    // A scene load clears away ordinary scene objects; the card has to outlive it, or the client
    // would still be showing with nothing on screen to close.
    loadScene("GameScene");
    step(2);
    EXPECT_NE(card(), nullptr);
    EXPECT_TRUE(client->showing());
}

TEST_F(LocalAdClientTest, TappingTheCardIsAClick) {
    load();
    step();
    show();
    step();
    ASSERT_TRUE(platform::EventSystem::queueClick(HouseAdCard::kCardName));
    step();
    EXPECT_EQ(events.back(), "clicked");
    EXPECT_TRUE(client->showing()) << "a click does not close the video";
}

TEST_F(LocalAdClientTest, ScriptModesDecideHowTheNextVideosGo) {
    struct Case {
        const char* mode;
        std::vector<std::string> events;
    };
    // "earn" and "close" differ just in the reward before the closing; "fail" never opens, so it
    // has no impression or paid event either.
    const Case cases[] = {
        {"earn", {"opened", "impression", "paid 0 XXX", "earned", "closed"}},
        {"close", {"opened", "impression", "paid 0 XXX", "closed"}},
        {"fail", {"failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        platform::driverHooks().ads(c.mode);
        events.clear();
        load();
        step();
        show();
        // Three frames are far fewer than the five-second countdown needs: these modes finish the
        // video by themselves, with no click on the close button.
        step(3);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(client->showing());
        EXPECT_EQ(card(), nullptr);
        // The mode stays: the next video goes the same way.
        events.clear();
        load();
        step();
        show();
        step(3);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(LocalAdClientTest, NoFillAlsoStopsHeldAdsFromShowing) {
    load();
    step();
    platform::driverHooks().ads("nofill");
    // The ad was loaded while fills were allowed and has not been shown, so the refusal comes from
    // the client's current mode. Calling show() anyway still gets an answer, a failure event.
    EXPECT_FALSE(ad->canShowAd());
    show();
    step();
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    platform::driverHooks().ads("fill");
}

TEST_F(LocalAdClientTest, AnUnknownModeIsRefusedWithAWarning) {
    platform::driverHooks().ads("sometimes");
    // The refused word leaves the mode as it was, here the default.
    EXPECT_EQ(client->mode(), platform::HouseAdMode::Fill);
    const auto warnings = platform::Trace::recorded("warning");
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back()["text"].get<std::string>().find("sometimes"), std::string::npos);
}

TEST_F(LocalAdClientTest, AnotherAdCannotOpenOverTheCard) {
    load();
    step();
    // load() overwrites `ad`, so this copy keeps the first one alive while the second is loaded.
    auto first = ad;
    load();
    step();
    auto second = ad;
    first->show({});
    step();
    // Both ads write to the same list; clearing it after the first has opened means the "failed"
    // below can come from the second show.
    events.clear();
    second->show({});
    step();
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
}

TEST_F(LocalAdClientTest, ADestroyedAdTakesItsCardAndRaisesNothingMore) {
    load();
    step();
    show();
    step();
    events.clear();
    ad->destroy();
    // 400 frames are about 6.7 seconds, past the moment the reward would have been earned, so a
    // countdown still running would leave an event.
    step(400);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(client->showing());
    EXPECT_EQ(card(), nullptr);
}

TEST_F(LocalAdClientTest, AnAdGoesStaleAfterAnHour) {
    load();
    step();
    // Moves the unscaled clock forward by the whole limit instead of stepping an hour of frames;
    // an ad that has reached the limit already counts as stale.
    engine.clock().unscaledTime += platform::LocalAdClient::kExpirySeconds;
    EXPECT_FALSE(ad->canShowAd());
}

}  // namespace
