/*
 * Checks the match texts and the stage change through the booted scene. The cases call
 * panierMarque or set values on the shared singletons, then read texts, scales and flags back.
 * What is read straight after panierMarque is its immediate effect; the scales settle back to 1
 * over the frames that follow.
 */
#include "match_fixture.h"
#include "platform/ui.h"
#include "play/coin_ui_script.h"
#include "play/multiplicateur_script.h"
#include "play/score_text_script.h"
#include "play/text_scpecial_script.h"

namespace play_tests {
namespace {

TEST_F(MatchFixture, ASpecialHeadShowsItsBonusThenTheTextGoes) {
    startMatch();
    CanvasLevelUpScript::instance->points = 2;
    game().multiplicateurScript->multi = 2;
    // The basket raises the multiplier from 2 to 3 and the special head adds the 2 points, so the
    // score is 3 + 2 = 5 and each part appears in its own text.
    game().panierMarque(false, -10);
    EXPECT_EQ(game().score, 5);
    EXPECT_EQ(game().multiplicateurScript->text->text(), "+3");
    auto& special = *game().textScpecialScript;
    EXPECT_EQ(special.text->text(), "+2");
    EXPECT_TRUE(special.text->enabled());
    EXPECT_FLOAT_EQ(special.transform().localScale().x, 1.5f);
    EXPECT_TRUE(stepUntil([&] { return special.state == 2; }, 30));
    EXPECT_FLOAT_EQ(special.transform().localScale().x, 1);
    EXPECT_TRUE(stepUntil([&] { return !special.text->enabled(); }, 120));
}

TEST_F(MatchFixture, TheScoreTextSitsTwoThirdsUpAndPulsesOnABasket) {
    startMatch();
    step(30);  // the in-match overlay has finished coming in
    auto& text = *game().scoreTextScript;
    // The expected height comes to about 0.5726: two thirds of 0.8888889 is 0.5926, less 0.02.
    EXPECT_NEAR(text.transform().localPosition().y, 0.8888889f * 2 / 3 - 0.02f, 1e-5);
    game().panierMarque(false, 0);
    EXPECT_EQ(game().textScore->text(), "1");
    EXPECT_FLOAT_EQ(text.transform().localScale().x, 1.4f);
    step(8);
    EXPECT_FLOAT_EQ(text.transform().localScale().x, 1);
}

TEST_F(MatchFixture, TheCoinCounterShowsThePurseAtOnce) {
    auto* counter = engine.findObjectOfType<CoinUIscript>();
    ASSERT_NE(counter, nullptr);
    vars().coins = 41;
    step();
    EXPECT_EQ(counter->textCoins->text(), "41");
    vars().augmentCoins();
    step();
    EXPECT_EQ(counter->textCoins->text(), "42");
}

TEST_F(MatchFixture, TheStageChangeWaitsForAClearField) {
    startMatch();
    auto& levelUp = *CanvasLevelUpScript::instance;
    levelUp.doitChanger = true;
    step(3);
    EXPECT_FALSE(levelUp.transition) << "walkers are still out";
    clearField();
    step();
    EXPECT_TRUE(levelUp.transition);
    // The request is used up as the transition begins.
    EXPECT_FALSE(levelUp.doitChanger);
}

}  // namespace
}  // namespace play_tests
