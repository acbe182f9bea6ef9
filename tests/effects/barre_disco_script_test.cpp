/*
 * Follows the disco gauge through its cycle: baskets add energie, a full bar becomes ready, the
 * next salvo launched in play starts the disco, and its end empties the gauge and raises level.
 * The tests drive this through the game's own calls or by setting the gauge's fields, then read
 * the gauge, the disco background, the spots and the recorded trace events. Where events are
 * counted, the trace is cleared just before the action, so that earlier ones do not add to the
 * count.
 */
#include "effects_fixture.h"
#include "flow/canvas_level_up_script.h"
#include "platform/animation.h"
#include "play/boule_script.h"
#include "play/character_script.h"
#include "play/score_text_script.h"
#include "play/zombie0_script.h"
#include "platform/picture_preloader.h"
#include "platform/resources.h"

namespace effects_tests {
namespace {

class BarreDiscoScriptTest : public EffectsFixture {};

// In a window the disco's pictures of the stage are decoded ahead once the gauge is past half way.
TEST_F(BarreDiscoScriptTest, PastHalfWayTheStagesDiscoPicturesAreAskedFor) {
    startMatch();
    platform::PicturePreloader& preloader = platform::PicturePreloader::instance();
    // The preloader is a single shared instance, so it is switched off again at the end to leave
    // nothing enabled for later tests.
    preloader.setEnabled(true);
    // Builds the path from the current stage number, so the test asks about the same picture
    // whichever stage the match starts on.
    const platform::Sprite disco =
        platform::Resources::load("Fonds/Fond" + std::to_string(Variables::instance->quelleDeco) + "/2");
    barre().up(14);
    EXPECT_FALSE(preloader.take(*disco.texture()).has_value()) << "14 of 30";
    // Brings the total to 15 of 30. Exactly half is enough to trigger the request, while 14 was
    // not.
    barre().up(1);
    EXPECT_TRUE(preloader.take(*disco.texture()).has_value()) << "15 of 30";
    preloader.setEnabled(false);
}

struct BasketRun {
    int baskets;
    int energie;  // 1 + 2 + … + n: each basket adds the multiplier it raised
    bool ready;
};

// Runs of one to seven baskets stop short of the 30 points; the eighth basket of a run (+8) brings
// 36 and the bar fills, then turns ready once it shows full.
TEST_F(BarreDiscoScriptTest, AGaugeFillsFromRunsOfBasketsAndIsReadyOnlyOnceFull) {
    startMatch();
    for (const BasketRun r : {BasketRun{1, 1, false}, BasketRun{2, 3, false}, BasketRun{3, 6, false}, BasketRun{4, 10, false}, BasketRun{5, 15, false},
                        BasketRun{6, 21, false}, BasketRun{7, 28, false}, BasketRun{8, 36, true}}) {
        SCOPED_TRACE(r.baskets);
        // The energy, the target and the drawn height are all reset, so each row starts from an
        // empty gauge. Otherwise the second row would add its 3 points to the 1 left by the first.
        barre().energie = 0;
        barre().scaleY = 0;
        barre().scaleInterne->transform().setLocalScale({1, 0, 1});
        basketRun(r.baskets);
        EXPECT_EQ(barre().energie, r.energie);
        // The target is energie / 30, capped at 1: six baskets give 21 / 30 = 0.7, and eight give
        // 36 / 30 = 1.2, which becomes 1.
        EXPECT_FLOAT_EQ(barre().scaleY, r.ready ? 1.0f : r.energie / 30.0f);
        stepQuiet(1);
        EXPECT_FALSE(barre().ready) << "the bar grows 0.01 a frame before it can be ready";
        // Growing from empty to full takes 100 frames at 0.01 each, so 111 in total is enough for
        // every row.
        stepQuiet(110);
        EXPECT_EQ(barre().ready, r.ready);
        EXPECT_FLOAT_EQ(gaugeFill(), r.ready ? 1.0f : r.energie / 30.0f) << "lands on the target exactly";
        barre().ready = false;
    }
}

TEST_F(BarreDiscoScriptTest, TheNextSalvoLaunchedWhilePlayingIsADiscoSalvoThatSwitchesTheDanceFloorOn) {
    startMatch();
    readyGauge();
    platform::Trace::clearRecorded();
    game().lancementSalve(false);

    const auto salvo = events("salvo");
    ASSERT_EQ(salvo.size(), 1u);
    EXPECT_TRUE(salvo[0]["disco"].get<bool>());
    EXPECT_EQ(salvo[0]["size"].get<int>(), vars().getStatPowerGame("partyBeast") + 20);
    ASSERT_EQ(events("disco").size(), 1u);
    EXPECT_TRUE(events("disco")[0]["on"].get<bool>());
    EXPECT_TRUE(barre().disco);
    EXPECT_FALSE(barre().ready);
    auto* walker = game().zomb.back()->getComponent<Zombie0Script>();
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->disco) << "disco walkers walk through";

    // No frame has been stepped since the launch, so these checks require the salvo call itself to
    // switch everything on.
    EXPECT_TRUE(fondDisco().marche);
    EXPECT_TRUE(fondDisco().spriteRenderer->enabled());
    EXPECT_TRUE(facettes().gameObject().activeSelf());
    EXPECT_TRUE(facettes().active);
    EXPECT_EQ(facettes().bouleScript->animator->currentState(), "BouleStart");
    // Three quarters of 0.07, the value that the end of the disco puts back.
    EXPECT_FLOAT_EQ(game().characterScript->tempsAnim, 0.0525f);
    const auto* score = game().scoreTextScript;
    EXPECT_EQ((platform::Color{score->r, score->g, score->b}), platform::Color::white());

    // Long enough for the disco background to become opaque and for the ball to finish its
    // descent. The stage background may be hidden only then, or a gap would show during the fade.
    stepQuiet(70);
    EXPECT_FLOAT_EQ(fondDisco().spriteRenderer->color().a, 1);
    EXPECT_FALSE(mainBackground().enabled()) << "hidden behind the disco background once it is opaque";
    EXPECT_EQ(facettes().bouleScript->animator->currentState(), "Tourne");
}

TEST_F(BarreDiscoScriptTest, TheEndOfTheDiscoEmptiesTheGaugeRaisesItsThresholdAndSwitchesEverythingBack) {
    startMatch();
    readyGauge();
    game().lancementSalve(false);
    stepQuiet(60);
    // Drops the event that switched the disco on, so the single one expected below must be the
    // switch-off.
    platform::Trace::clearRecorded();

    game().departTete(0, 1, 0.2f, -0.157f, true, false);  // the disco salvo's last walker is struck

    EXPECT_FALSE(barre().disco);
    EXPECT_FALSE(barre().ready);
    EXPECT_EQ(barre().energie, 0);
    // The threshold starts at 30 and is now 60, and the trace event carries the raised value too.
    EXPECT_FLOAT_EQ(barre().level, 60);
    EXPECT_FLOAT_EQ(gaugeFill(), 0) << "emptied at once";
    const auto disco = events("disco");
    ASSERT_EQ(disco.size(), 1u);
    EXPECT_FALSE(disco[0]["on"].get<bool>());
    EXPECT_FLOAT_EQ(disco[0]["level"].get<float>(), 60);
    EXPECT_FLOAT_EQ(game().characterScript->tempsAnim, 0.07f);
    const auto* score = game().scoreTextScript;
    EXPECT_EQ((platform::Color{score->r, score->g, score->b}), (platform::Color{1, 0, 0}));
    // It has to return before the disco background starts to fade, because it shows through while
    // that one turns transparent.
    EXPECT_TRUE(mainBackground().enabled()) << "the stage background is back at once";
    EXPECT_FALSE(facettes().active);

    stepQuiet(60);
    EXPECT_FALSE(fondDisco().spriteRenderer->enabled());
    EXPECT_FLOAT_EQ(fondDisco().spriteRenderer->color().a, 0);
    EXPECT_FALSE(facettes().gameObject().activeSelf()) << "every spot faded out";
    EXPECT_EQ(facettes().bouleScript->animator->currentState(), "Cache");
}

TEST_F(BarreDiscoScriptTest, DiscoHeadsDoNotFeedTheGaugeAndEnergyGatheredDuringTheDiscoIsLost) {
    startMatch();
    readyGauge();
    game().lancementSalve(false);
    ASSERT_TRUE(barre().disco);
    // Starts the count from zero, so whatever appears below was gathered during the disco.
    barre().energie = 0;

    // The first argument marks a disco head. Two of them in a row still add nothing.
    game().panierMarque(true, 0);
    game().panierMarque(true, 0);
    EXPECT_EQ(barre().energie, 0);
    // The miss ends the run, so the ordinary head that follows counts as a first basket and adds
    // 1.
    game().panierRate();
    game().panierMarque(false, 0);  // an ordinary head of the last salvo, scored during the disco
    EXPECT_EQ(barre().energie, 1);

    barre().finDisco();
    EXPECT_EQ(barre().energie, 0);
}

// The first salvo of a continued match goes out before play resumes, so a full gauge waits for the
// second.
TEST_F(BarreDiscoScriptTest, AContinueWithMoreThanEnoughEnergyIsReadyAtOnceAndTheSecondSalvoIsDisco) {
    startMatch();
    // 40 against a threshold of 30 would be a fill of 1.33, which is why the drawn bar is checked
    // for a cap at 1.
    barre().energie = 40;
    barre().level = 30;
    vars().setReload(2);
    engine.loadSceneNow(scenes::kGameScene);
    // Cleared after the reload and before the first step, so the first salvo recorded is the one
    // launched by the continued match.
    platform::Trace::clearRecorded();
    step();

    EXPECT_EQ(barre().energie, 40);
    EXPECT_FLOAT_EQ(barre().level, 30);
    EXPECT_TRUE(barre().ready) << "ready straight away";
    EXPECT_FLOAT_EQ(gaugeFill(), 1) << "a full bar, not an overflowing one";

    ASSERT_TRUE(stepUntil([&] { return game().gameState == 1; }, 120));
    const auto first = events("salvo");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0]["disco"].get<bool>());
    EXPECT_TRUE(barre().ready);

    quietField();
    game().lancementSalve(false);
    // The trace was not cleared in between, so the list holds both salvos and the new one is at
    // index 1.
    const auto second = events("salvo");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(second[1]["disco"].get<bool>());
}

TEST_F(BarreDiscoScriptTest, AStageChangeKeepsTheRaisedThresholdButNotTheEnergy) {
    startMatch();
    barre().energie = 17;
    barre().level = 90;
    // Reload value 5 is the stage change. Unlike the continue above, which uses 2 and keeps both
    // numbers, it carries over level but drops energie.
    vars().setReload(5);
    engine.loadSceneNow(scenes::kGameScene);
    step();
    EXPECT_EQ(barre().energie, 0);
    EXPECT_FLOAT_EQ(barre().level, 90);
    EXPECT_FALSE(barre().ready);
}

}  // namespace
}  // namespace effects_tests
