/*
 * Follows a run through its stages: a score that reaches palier makes a change pending
 * (doitChanger), the change waits until no walker or head is active, then the transition animation
 * runs, the scene reloads with code 5 and the next stage starts with a new threshold. Most tests
 * drive this by writing the score and switching objects off; the last one plays a real salvo. The
 * tests call game(), levelUp() and vars() afresh instead of keeping references, as the scene
 * reloads in between.
 */
#include "flow/canvas_level_up_script.h"

#include <array>

#include "flow_fixture.h"
#include "play/barre_disco_script.h"
#include "play/head_script.h"

namespace flow_tests {
namespace {

// Values of quelleDeco, listed in the order a run plays the stages, not in numeric order.
constexpr int kBasket = 3, kAsia = 2, kHalloween = 6, kLab = 4, kDock = 0, kCircus = 5, kEgypt = 1;

class StageChangeTest : public FlowFixture {
protected:
    // A new run (reload code 1) on the starting stage, being played.
    void startNewRun() {
        loadGameWith(1);
        ASSERT_GE(stepUntil([&] { return game().gameState == 1; }, 60), 0);
    }

    // Walkers and heads leave the field (as if struck and gone), so a pending change may start.
    void clearField() {
        // The objects are only switched off and stay in their lists; the script finds the field
        // empty on a later step.
        for (auto* list : {&game().zomb, &game().head})
            for (platform::GameObject* o : *list) o->setActive(false);
    }

    // From a threshold passed to the next stage being played: the clouds close, the scene
    // reloads with code 5, the next stage starts 0.5 s later and the clouds part.
    void carryOutChange() {
        clearField();
        // The order of the waits matters: transition must be seen on first, or the last wait could
        // pass before the animation has begun.
        ASSERT_GE(stepUntil([&] { return levelUp().transition; }, 5), 0);
        ASSERT_GE(stepUntil([&] { return vars().reloadState == 5 && game().gameState == 1; }, 200), 0);
        // The next threshold is tested once the clouds have parted.
        ASSERT_GE(stepUntil([&] { return !levelUp().transition; }, 200), 0);
    }

    void reachScore(int score) {
        // The score is written directly, and the one step lets the script compare it with the
        // threshold.
        game().score = score;
        step();
    }
};

struct Step {
    int stage;          // stage played during the step
    int nextPoints;     // points to score in the next step (palier while the change is pending)
    int nextStage;
};

// The default thresholds: entries 2, 3, 4, 0, 5, 1 of palierDepart, then none.
constexpr std::array<Step, 6> kSequence{{{kBasket, 120, kAsia},
                                         {kAsia, 160, kHalloween},
                                         {kHalloween, 220, kLab},
                                         {kLab, 280, kDock},
                                         {kDock, 320, kCircus},
                                         {kCircus, CanvasLevelUpScript::kLastThreshold, kEgypt}}};

TEST_F(StageChangeTest, TheRunMovesThroughTheSevenStagesAndStaysOnEgypt) {
    startNewRun();
    EXPECT_EQ(levelUp().palier, 50);
    EXPECT_EQ(levelUp().points, 2);
    int bonus = 2;
    for (std::size_t i = 0; i < kSequence.size(); ++i) {
        const Step& s = kSequence[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        ASSERT_EQ(vars().quelleDeco, s.stage);
        // Read afresh in each round, since it depends on the score at the last change: the changes
        // fall at 52, 174, 336, 558, 840 and 1162. In round two the threshold is 120 + 52 = 172,
        // and the change comes at 174.
        const int threshold = levelUp().palier;
        reachScore(threshold - 1);
        EXPECT_FALSE(levelUp().doitChanger) << "one point short";
        const int scoreAtChange = threshold + 2;
        reachScore(scoreAtChange);
        EXPECT_TRUE(levelUp().doitChanger);
        EXPECT_TRUE(levelUp().palierChanger);
        EXPECT_TRUE(levelUp().marche);
        EXPECT_EQ(levelUp().Level, static_cast<int>(i) + 1);
        // While the change is pending, palier holds the bare points of the next step, 120 in round
        // one. The score is added only once the change is carried out, which gives 172.
        EXPECT_EQ(levelUp().palier, s.nextPoints);

        carryOutChange();
        EXPECT_EQ(vars().quelleDeco, s.nextStage);
        EXPECT_EQ(levelUp().points, ++bonus) << "the special zombie is worth one more";
        EXPECT_EQ(levelUp().palier, s.nextPoints + scoreAtChange) << "counted from the score at the change";
        EXPECT_FALSE(levelUp().palierChanger);
        EXPECT_EQ(game().score, scoreAtChange) << "the run carries on";
        const auto stages = platform::Trace::recorded("stage");
        ASSERT_FALSE(stages.empty());
        EXPECT_EQ(stages.back().value("deco", -1), s.nextStage);
        EXPECT_EQ(stages.back().value("level", -1), static_cast<int>(i) + 1);
    }
    // 52 → 172: the second threshold counts from the first change.
    EXPECT_EQ(platform::Trace::recorded("stage").size(), 6u);

    reachScore(5000000);
    EXPECT_FALSE(levelUp().doitChanger) << "egypt has no threshold";
    levelUp().Level = 7;
    levelUp().lancementNextDecor();  // a change forced past the table keeps the stage
    step();
    EXPECT_EQ(vars().quelleDeco, kEgypt);
}

TEST_F(StageChangeTest, TheSecondThresholdCountsFromTheScoreAtTheFirstChange) {
    startNewRun();
    reachScore(52);
    carryOutChange();
    EXPECT_EQ(levelUp().palier, 172);
    // One point below is not enough; equality is.
    reachScore(171);
    EXPECT_FALSE(levelUp().doitChanger);
    reachScore(172);
    EXPECT_TRUE(levelUp().doitChanger);
}

struct Blocked {
    const char* what;
    int gameState;
    bool transition;
};

class ThresholdBlockedTest : public StageChangeTest, public ::testing::WithParamInterface<Blocked> {};

TEST_P(ThresholdBlockedTest, IsNotTested) {
    startNewRun();
    const Blocked b = GetParam();
    game().gameState = b.gameState;
    levelUp().transition = b.transition;
    // 80 is well over the first threshold of 50, so only the state set above can hold the change
    // back.
    reachScore(80);
    EXPECT_FALSE(levelUp().doitChanger) << b.what;
    EXPECT_EQ(levelUp().Level, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ThresholdBlockedTest,
                         ::testing::Values(Blocked{"paused", 3, false}, Blocked{"innocent struck", 2, false},
                                           Blocked{"lost", 10, false}, Blocked{"during the animation", 1, true}));

TEST_F(StageChangeTest, APassedThresholdStopsNewSalvoesUntilTheFieldIsClear) {
    startNewRun();
    reachScore(50);
    const int salvoes = count("salvo");
    game().lancementSalve(false);
    EXPECT_EQ(count("salvo"), salvoes) << "no new salvo while a change is pending";
    step(5);
    EXPECT_FALSE(levelUp().transition) << "walkers are still on the field";
    clearField();
    // One step with the field empty is enough: the pending flag goes off as transition goes on.
    step();
    EXPECT_TRUE(levelUp().transition);
    EXPECT_FALSE(levelUp().doitChanger);
}

TEST_F(StageChangeTest, AThresholdPassedDuringDiscoEndsDiscoBeforeTheAnimation) {
    startNewRun();
    ASSERT_NE(game().barreDiscoScript, nullptr);
    game().barreDiscoScript->debutDisco();
    ASSERT_TRUE(game().barreDiscoScript->disco);
    reachScore(50);
    clearField();
    step();
    EXPECT_TRUE(levelUp().transition);
    EXPECT_FALSE(game().barreDiscoScript->disco);
}

TEST_F(StageChangeTest, ALostRunContinuedBeforeItsChangeStaysAndWaitsForTheNextStepsPoints) {
    startNewRun();
    reachScore(55);
    ASSERT_TRUE(levelUp().doitChanger);
    EXPECT_EQ(levelUp().points, 2);

    game().death(0.5f, 0, 0.3f, -0.177f);  // a zombie got through before the field was clear
    ASSERT_EQ(game().gameState, 10);
    // Code 2 carries the run on, while code 1 in the next test starts afresh. It is set before the
    // overlay closes, because the closing leads to the reload.
    vars().setReload(2);  // the continue
    overlay().fermeture("restart");
    ASSERT_GE(stepUntil([&] { return vars().reloadState == 2 && game().gameState == 1; }, 120), 0);

    EXPECT_EQ(vars().quelleDeco, kBasket);
    EXPECT_EQ(levelUp().Level, 0);
    EXPECT_EQ(levelUp().points, 2) << "no change was carried out, so the bonus stays";
    EXPECT_FALSE(levelUp().doitChanger);
    EXPECT_FALSE(levelUp().marche);
    // The score is not added here: a change carried out at 55 would give 120 + 55 = 175. So 119
    // falls short below and 120 passes.
    EXPECT_EQ(levelUp().palier, 120) << "the points of the step that was pending";
    EXPECT_EQ(game().score, 55);
    EXPECT_EQ(panelColour(), platform::Color(35 / 255.0f, 31 / 255.0f, 32 / 255.0f, 1));

    reachScore(119);
    EXPECT_FALSE(levelUp().doitChanger);
    reachScore(120);
    EXPECT_TRUE(levelUp().doitChanger);
    carryOutChange();
    EXPECT_EQ(vars().quelleDeco, kAsia);
    EXPECT_EQ(levelUp().points, 3);
}

TEST_F(StageChangeTest, ANewRunAfterReachingCircusStartsAgainOnBasketWithBonusTwo) {
    startNewRun();
    for (int i = 0; i < 5; ++i) {
        // The scores land exactly on the thresholds: 50, 170, 330, 550 and 830. Five changes raise
        // the bonus from 2 to 7.
        reachScore(levelUp().palier);
        carryOutChange();
    }
    ASSERT_EQ(vars().quelleDeco, kCircus);
    ASSERT_EQ(levelUp().points, 7);

    game().death(0.5f, 0, 0.3f, -0.177f);
    vars().setReload(1);  // the game-over restart
    overlay().fermeture("restart");
    ASSERT_GE(stepUntil([&] { return vars().reloadState == 1 && game().gameState == 1; }, 120), 0);
    EXPECT_EQ(vars().quelleDeco, kBasket);
    EXPECT_EQ(levelUp().points, 2);
    EXPECT_EQ(levelUp().Level, 0);
    EXPECT_EQ(levelUp().palier, 50);
    EXPECT_EQ(game().score, 0);
}

// With the real salvo: the walkers already out are struck, their heads fly, and only then do the
// clouds close; the run goes on in asia with what it had.
TEST_F(StageChangeTest, ARunReachingFiftyOnBasketFinishesItsSalvoAndContinuesOnAsia) {
    // Code 0 opens on the start screen, so the run has to be begun through startRun.
    loadGameWith(0);
    ASSERT_GE(stepUntil([&] { return overlay().peutClick; }, 60), 0);
    ASSERT_TRUE(startRun());
    game().score = 50;
    game().coinsPartie = 4;
    ASSERT_TRUE(playUntil([&] { return levelUp().doitChanger; }, 5));
    const int salvoes = count("salvo");

    ASSERT_TRUE(playUntil([&] { return levelUp().transition; }, 1200)) << "the salvo is played out first";
    EXPECT_EQ(count("head"), count("spawn")) << "every walker of the salvo was struck";
    EXPECT_GT(count("head"), 0);
    for (platform::GameObject* walker : game().zomb) EXPECT_FALSE(walker->activeInHierarchy());
    EXPECT_TRUE(overlay().leftNuages->activeSelf());
    EXPECT_TRUE(overlay().avion->activeSelf());
    // Taken after the salvo is over and before the reload, so that what the run carries across can
    // be compared.
    const int score = game().score;
    const int coins = game().coinsPartie;
    const int niveau = game().niveau;
    const float speed = game().vitesseZombie;
    const int multi = game().getMulti();

    ASSERT_GE(stepUntil([&] { return vars().reloadState == 5; }, 100), 0);
    step();
    EXPECT_EQ(vars().quelleDeco, kAsia);
    EXPECT_EQ(levelUp().points, 3);
    EXPECT_EQ(count("salvo"), salvoes) << "no salvo between the threshold and the change";
    EXPECT_EQ(game().score, score);
    EXPECT_EQ(game().coinsPartie, coins);
    EXPECT_EQ(game().getMulti(), multi);
    ASSERT_GE(stepUntil([&] { return game().gameState == 1; }, 60), 0);
    // The salvo that opens the new stage moves niveau by one and the walkers' speed by 0.0064, so
    // both are compared with that step added.
    EXPECT_EQ(game().niveau, niveau + 1) << "the first salvo of a stage counts";
    EXPECT_FLOAT_EQ(game().vitesseZombie, speed + 0.0064f);
}

}  // namespace
}  // namespace flow_tests
