// The leaderboard bridge in the real game scene, against a recording game service: sign-in at
// every load, the online best read back, the three achievement families and their thresholds,
// nothing reported twice, and the buttons' guards.
#include "online/game_center_script.h"

#include <gtest/gtest.h>

#include "game_over/game_over_fixture.h"
#include "online/recording_game_service.h"
#include "platform/gameservice.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "scenes/game_center_buttons.h"

namespace {

using platform::SignInStatus;
using platform::Trace;
using testing_support::RecordingGameService;

// Plays the real game scene against a recording game service, which keeps what the bridge sends
// and answers a sign-in or a score query when the test says so. Baskets enter through
// panierMarque() and kills through gestionZombiesKilled(), and unlocks come out as reports to the
// service and as trace events. The service is created before a test opens the scene, because the
// bridge signs in while the scene loads. It is released before the fixture is torn down.
class GameCenterTest : public testing_support::GameOverFixture {
protected:
    void SetUp() override {
        GameOverFixture::SetUp();
        service = std::make_unique<RecordingGameService>();
    }
    void TearDown() override {
        service.reset();
        GameOverFixture::TearDown();
    }

    // Looks the bridge up on each call, because a scene load replaces it. A reference kept across
    // a load would point to the one that is gone.
    GameCenterScript& bridge() { return *GameCenterScript::instance; }
    // Read from the trace, which records an unlock even when it is not sent to the service.
    // reportedIds() gives what the service received, and in the editor the two differ.
    static std::vector<int> unlockedIndexes() {
        std::vector<int> out;
        for (const auto& e : Trace::recorded("achievement")) out.push_back(e["index"].get<int>());
        return out;
    }
    std::vector<std::string> reportedIds() const {
        std::vector<std::string> out;
        for (const auto& r : service->progress) out.push_back(r.id);
        return out;
    }
    static std::string id(int index) { return platform::achievementIds()[static_cast<std::size_t>(index)]; }
    // A run under way, scoring `baskets` disco baskets of 10 points.
    void scoreDiscoBaskets(int baskets) {
        // Starts a run only when none is under way, so a second call in the same run adds to its
        // score.
        if (game().gameState == 0) game().lancementPartie();
        for (int i = 0; i < baskets; ++i) game().panierMarque(true, 0);
    }
    static int clicks() {
        int n = 0;
        for (const auto& e : Trace::recorded("sound"))
            if (e["key"] == "click") ++n;
        return n;
    }

    std::unique_ptr<RecordingGameService> service;
};

TEST_F(GameCenterTest, AFirstMatchScoring650UnlocksTheThreeScoreAchievementsOnSuccessiveThresholds) {
    openGameScene();
    std::vector<int> scoreAtUnlock;
    if (game().gameState == 0) game().lancementPartie();
    for (int i = 0; i < 65; ++i) {
        // Comparing the number of reports around each basket ties an unlock to the exact score
        // that caused it.
        const std::size_t before = service->progress.size();
        game().panierMarque(true, 0);
        if (service->progress.size() > before) scoreAtUnlock.push_back(game().score);
    }
    EXPECT_EQ(game().score, 650);
    EXPECT_EQ(scoreAtUnlock, (std::vector<int>{100, 300, 600}));
    EXPECT_EQ(reportedIds(), (std::vector<std::string>{id(0), id(1), id(2)}));
    for (const auto& r : service->progress) EXPECT_EQ(r.value, 100);
    EXPECT_EQ(unlockedIndexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Variables::instance->achievements[0] && Variables::instance->achievements[1] &&
                Variables::instance->achievements[2]);
    EXPECT_EQ(Variables::instance->totalShoots, 65);
}

TEST_F(GameCenterTest, AScoreJumpingPastSeveralThresholdsUnlocksThemOnSuccessiveBaskets) {
    openGameScene();
    game().lancementPartie();
    // The next basket makes 650, beyond 100, 300 and 600 at once. One basket still unlocks one
    // achievement, so three are needed, and the fourth finds nothing left.
    game().score = 640;
    game().panierMarque(true, 0);
    EXPECT_EQ(unlockedIndexes(), (std::vector<int>{0}));
    game().panierMarque(true, 0);
    game().panierMarque(true, 0);
    game().panierMarque(true, 0);
    EXPECT_EQ(unlockedIndexes(), (std::vector<int>{0, 1, 2}));
}

TEST_F(GameCenterTest, The100thBasketOfAllTimeUnlocksIndex3InALaterRunFromTheSavedTotal) {
    openGameScene();
    scoreDiscoBaskets(60);
    // The total has to be on disk, because the restarted application below has nothing else to
    // read it from.
    Variables::instance->saveGame();
    EXPECT_EQ(bridge().totalShoots, 60);

    // The application starts again on the same data folder.
    TearDown();
    // This also creates a new service with an empty list of reports, so what is checked below
    // comes from the second run alone.
    SetUp();
    openGameScene();
    EXPECT_EQ(bridge().totalShoots, 60);
    game().lancementPartie();
    // 60 saved baskets and 39 new ones make 99, one short of the threshold. The basket after the
    // loop is the hundredth.
    for (int i = 0; i < 39; ++i) game().panierMarque(false, 0);
    EXPECT_TRUE(std::find(reportedIds().begin(), reportedIds().end(), id(3)) == reportedIds().end());
    game().panierMarque(false, 0);
    EXPECT_EQ(bridge().totalShoots, 100);
    EXPECT_EQ(reportedIds().back(), id(3));
}

TEST_F(GameCenterTest, UnlockedAchievementsAreNeverReportedAgain) {
    openGameScene();
    scoreDiscoBaskets(65);
    // The 65 baskets scored 650 points but are fewer than 100, so the family of basket totals adds
    // nothing to the count below.
    for (int i = 0; i < 100; ++i) bridge().gestionZombiesKilled();
    // A copy, compared with the full list at the end. The service object lives on through the
    // scene load, so that list covers both matches.
    const auto first = reportedIds();
    ASSERT_EQ(first.size(), 4u);  // three for the score, one for 100 zombies

    // A reload of the scene (a new bridge from the saved flags) and another big match.
    Variables::instance->saveGame();
    Variables::instance->setReload(1);
    engine.loadSceneNow("GameScene");
    step(40);
    // 300 points pass the thresholds of 100 and 300 again, while 35 baskets would bring the total
    // to 100 and unlock a new achievement rightly.
    scoreDiscoBaskets(30);  // 300 points again, 95 baskets in all
    EXPECT_EQ(game().score, 300);
    EXPECT_EQ(reportedIds(), first);
}

TEST_F(GameCenterTest, ZombieTotalsUnlockTheirOwnFamily) {
    openGameScene();
    Variables::instance->totalZombiesKilled = 298;
    // Run again so that the bridge takes over the total just changed. The first kill makes 299,
    // which is past 100 and unlocks index 6, and the second makes 300 and unlocks index 7.
    bridge().start();
    bridge().gestionZombiesKilled();
    EXPECT_EQ(unlockedIndexes(), (std::vector<int>{6}));
    bridge().gestionZombiesKilled();
    EXPECT_EQ(unlockedIndexes(), (std::vector<int>{6, 7}));
    EXPECT_EQ(Variables::instance->totalZombiesKilled, 300);
}

TEST_F(GameCenterTest, SignInAtEveryLoadThenTheOwnAllTimeEntryIsReadIntoOnlineScore) {
    openGameScene();
    EXPECT_EQ(service->signIns, 1);
    // The score query waits for the answer to the sign-in, and none has been given yet.
    EXPECT_TRUE(service->queries.empty());
    service->answerSignIn(SignInStatus::Success);
    ASSERT_EQ(service->queries.size(), 1u);
    EXPECT_EQ(service->queries[0].id, platform::leaderboardId());
    EXPECT_EQ(service->queries[0].value, 1);
    EXPECT_EQ(service->lastStart, platform::LeaderboardStart::PlayerCentered);
    EXPECT_EQ(service->lastSpan, platform::LeaderboardTimeSpan::AllTime);
    EXPECT_EQ(bridge().leaderboardID, platform::leaderboardId());
    // The score arrives as display text, and its thousands comma has to be removed before it is
    // read as 1234.
    service->answerScores(RecordingGameService::ownEntry("1,234"));
    EXPECT_EQ(bridge().bestOnlineScore, 1234);
    EXPECT_EQ(Variables::instance->onlineScore, 1234);
    step();
    EXPECT_EQ(Variables::instance->bestScore, 1234);  // the state raises its best the next frame

    Variables::instance->setReload(1);
    engine.loadSceneNow("GameScene");
    step();
    EXPECT_EQ(service->signIns, 2);
}

TEST_F(GameCenterTest, AnswersThatChangeNothing) {
    struct Case {
        const char* name;
        SignInStatus status;
        platform::LeaderboardScores scores;
    };
    // An answered query that holds no entry for the player, unlike the failed query below, which
    // uses the default value.
    platform::LeaderboardScores noEntry;
    noEntry.ok = true;
    const Case cases[] = {
        {"online best of 0", SignInStatus::Success, RecordingGameService::ownEntry("0")},
        {"no entry for the player", SignInStatus::Success, noEntry},
        {"failed query", SignInStatus::Success, platform::LeaderboardScores{}},
        {"not a number", SignInStatus::Success, RecordingGameService::ownEntry("12 points")},
        {"sign-in failed", SignInStatus::NetworkError, RecordingGameService::ownEntry("900")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine and service. The tear-down comes first because the
        // framework has already run SetUp, and the framework's own TearDown closes the last case.
        TearDown();
        SetUp();
        openGameScene();
        // No answer in the table holds 55, so a value written by mistake, even a 0, would show.
        Variables::instance->onlineScore = 55;
        service->answerSignIn(c.status);
        service->answerScores(c.scores);
        EXPECT_EQ(Variables::instance->onlineScore, 55);
    }
}

TEST_F(GameCenterTest, AnAnswerAfterTheSceneWentIsIgnored) {
    openGameScene();
    // Copied before the reload, because the new scene signs in as well and its pending answer
    // takes the place of this one.
    auto signIn = service->pendingSignIn;
    Variables::instance->setReload(1);
    engine.loadSceneNow("GameScene");
    step();
    ASSERT_TRUE(signIn);
    signIn(SignInStatus::Success);  // the first scene's bridge is gone: no query from it
    EXPECT_TRUE(service->queries.empty());
}

TEST_F(GameCenterTest, TheStartScreenButtonsReportTheBestAndOpenTheScreens) {
    openGameScene();
    Variables::instance->bestScore = 321;
    // The click is only queued here, and the frame run by step() delivers it.
    ASSERT_TRUE(platform::EventSystem::queueClick(scenes::gamecenter::kLeaderboard));
    step();
    ASSERT_EQ(service->scores.size(), 1u);
    EXPECT_EQ(service->scores[0].value, 321);
    EXPECT_EQ(service->scores[0].id, platform::leaderboardId());
    EXPECT_EQ(service->leaderboardScreens, (std::vector<std::string>{platform::leaderboardId()}));
    EXPECT_EQ(Trace::recorded("leaderboard").back()["score"], 321);
    EXPECT_EQ(clicks(), 1);
    ASSERT_TRUE(platform::EventSystem::queueClick(scenes::gamecenter::kAchievements));
    step();
    EXPECT_EQ(service->achievementScreens, 1);
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(game().gameState, 0);  // a button is not a tap that starts the run
}

TEST_F(GameCenterTest, WhileAVideoIsOnScreenTheButtonsDoNothingNotEvenTheClick) {
    openGameScene();
    // This flag is all that differs from the test above, where the same two clicks report the
    // score, open both screens and play two sounds.
    AdsControl::instance->adsVisible = true;
    for (const char* name : {scenes::gamecenter::kLeaderboard, scenes::gamecenter::kAchievements}) {
        ASSERT_TRUE(platform::EventSystem::queueClick(name));
        step();
    }
    EXPECT_TRUE(service->scores.empty());
    EXPECT_TRUE(service->leaderboardScreens.empty());
    EXPECT_EQ(service->achievementScreens, 0);
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(Trace::recorded("leaderboard").empty());
}

TEST_F(GameCenterTest, TheGameOverButtonsActOnlyOnceThePanelTakesClicks) {
    openGameScene();
    loseRun(0, 0, 50);
    // Calls the handlers directly, so their own guards are tested and not whether a click can
    // reach the panel.
    const auto pressBoth = [&] {
        bridge().ClickButtonLeaderboardGameOver();
        bridge().ClickButtonAchievements();
    };
    pressBoth();  // the panel is still darkening
    EXPECT_TRUE(service->leaderboardScreens.empty());
    ASSERT_TRUE(stepUntilState(22));
    // The panel takes clicks in state 22, so from here on the video alone holds the buttons back.
    AdsControl::instance->adsVisible = true;
    pressBoth();
    EXPECT_TRUE(service->leaderboardScreens.empty());
    EXPECT_EQ(clicks(), 0);
    AdsControl::instance->adsVisible = false;
    ASSERT_TRUE(platform::EventSystem::queueClick(scenes::gamecenter::kLeaderboardGameOver));
    step();
    ASSERT_TRUE(platform::EventSystem::queueClick(scenes::gamecenter::kAchievementsGameOver));
    step();
    EXPECT_EQ(service->leaderboardScreens.size(), 1u);
    EXPECT_EQ(service->achievementScreens, 1);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(GameCenterTest, InTheEditorUnlocksAreKeptButNotReported) {
    openGameScene();
    Variables::instance->editor = true;
    // Ten disco baskets make 100 points, just enough for the first score achievement. It appears
    // in the trace, but no progress goes to the service.
    scoreDiscoBaskets(10);
    EXPECT_EQ(unlockedIndexes(), (std::vector<int>{0}));
    EXPECT_TRUE(service->progress.empty());
}

TEST_F(GameCenterTest, FormattedScores) {
    // Commas and spaces between groups of digits are dropped, and the rest has to be a number as a
    // whole: "12pts" gives no value rather than 12. Empty text and a number too large for the type
    // give no value either, so neither can be taken for a score of 0.
    EXPECT_EQ(GameCenterScript::readFormattedScore("650"), 650);
    EXPECT_EQ(GameCenterScript::readFormattedScore("1,234,567"), 1234567);
    EXPECT_EQ(GameCenterScript::readFormattedScore("9 876"), 9876);
    EXPECT_EQ(GameCenterScript::readFormattedScore(""), std::nullopt);
    EXPECT_EQ(GameCenterScript::readFormattedScore("12pts"), std::nullopt);
    EXPECT_EQ(GameCenterScript::readFormattedScore("99999999999999999999"), std::nullopt);
}

}  // namespace
