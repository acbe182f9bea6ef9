// The gift button in the real game scene, its time from the driver's stand-in endpoint: when it
// pays, what it shows, and what no time, a video on screen or a trip to the background do.
#include "rewards/gift_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// ---- through the binary ----

namespace {

using nlohmann::json;
using testing_support::TempFolder;

struct Played {
    std::vector<json> events;
    json state;
    std::string trace;

    std::vector<json> named(const std::string& name) const {
        std::vector<json> out;
        for (const auto& e : events)
            if (e["e"] == name) out.push_back(e);
        return out;
    }
};

// The gift taken, a trip to the background while the server's clock moved on an hour, another
// with the server gone, and a tap with no time.
const char* kScript =
    "0 time 200000000\n"
    "20 press PopUpButtonRight\n"
    "70 press ButtonGift\n"
    "400 background\n"
    "401 time 200003600\n"
    "402 foreground\n"
    "460 time off\n"
    "470 background\n"
    "471 foreground\n"
    "480 press ButtonGift\n"
    "500 quit\n";

Played play(const TempFolder& folder) {
    const std::string script = folder.file("gift.txt");
    std::ofstream(script) << kScript;
    const std::string command = testing_support::binaryPath() + " --headless --seed 5 --resources " +
                                testing_support::resourcesDir() + " --data-dir " + folder.file("data") +
                                " --script " + script + " --trace " + folder.file("trace.jsonl") +
                                " --dump-state " + folder.file("state.json");
    std::string output;
    EXPECT_EQ(testing_support::runCommand(command, &output), 0) << output;
    Played run;
    std::ifstream trace(folder.file("trace.jsonl"));
    for (std::string line; std::getline(trace, line);) {
        run.trace += line + "\n";
        if (!line.empty()) run.events.push_back(json::parse(line));
    }
    std::ifstream state(folder.file("state.json"));
    if (state) run.state = json::parse(state, nullptr, false);
    return run;
}

TEST(GiftScenario, TheDriversTimeCommandsMakeTheGiftReproducible) {
    TempFolder first, second;
    const Played run = play(first);

    std::vector<std::string> states;
    for (const auto& e : run.named("gift")) states.push_back(e["state"]);
    EXPECT_EQ(states, (std::vector<std::string>{"ready", "paid", "wait", "wait"}));
    const auto gifts = run.named("gift");
    ASSERT_EQ(gifts.size(), 4u);
    EXPECT_EQ(gifts[1]["f"], 71);
    EXPECT_EQ(gifts[1]["seconds"], GiftScript::kWaitSeconds);
    const int due = run.state["Variables"]["giftTime"];
    EXPECT_EQ(due, 200000001 + GiftScript::kWaitSeconds);
    EXPECT_EQ(gifts[3]["seconds"], due - 200003600) << "back from the background: the server's clock, an hour on";
    EXPECT_EQ(run.state["Variables"]["coins"], 50);

    const auto times = run.named("time");
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.back()["ok"], false) << "the server went away";
    bool internet = false;
    for (const auto& e : run.named("popup")) internet = internet || (e["type"] == "INTERNET" && e["f"] >= 480);
    EXPECT_TRUE(internet);

    ASSERT_TRUE(run.state.contains("GiftScript"));
    ASSERT_TRUE(run.state.contains("TimeManager"));
    EXPECT_EQ(run.state["GiftScript"]["giftTime"], due);
    EXPECT_EQ(run.state["GiftScript"]["label"], "");
    EXPECT_EQ(run.state["TimeManager"]["currentTime"], 0);
    EXPECT_EQ(run.state["GiftCoinsScript"]["state"], 6);

    EXPECT_EQ(play(second).trace, run.trace) << "same seed and script, same trace";
}

}  // namespace
