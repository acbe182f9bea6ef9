/*
 * Checks the bar that empties as the score nears the stage threshold. The tests set the score or
 * palier directly, step some frames and compare linked values: calcul is the target, maintenant
 * climbs towards it by 0.01 a frame, and the y scale is 1 minus maintenant. A match has to be
 * started first.
 */
#include "effects_fixture.h"
#include "flow/canvas_level_up_script.h"
#include "play/aiguille_script.h"

namespace effects_tests {
namespace {

class AiguilleScriptTest : public EffectsFixture {
protected:
    // Looked up again on each call, so after a scene reload the tests read the new scene's bar.
    AiguilleScript& bar() {
        return *game().canvasJeu->findChild("Aiguille/AiguilleFill")->getComponent<AiguilleScript>();
    }
    float shown() { return bar().transform().localScale().y; }
    int threshold() { return CanvasLevelUpScript::instance->palier; }
};

TEST_F(AiguilleScriptTest, TheBarEmptiesAsTheScoreNearsTheStageThreshold) {
    startMatch();
    quietField();
    ASSERT_GT(threshold(), 0);
    EXPECT_EQ(bar().palier, threshold());
    EXPECT_FLOAT_EQ(bar().rapport, 1.0f / static_cast<float>(threshold()));
    EXPECT_FLOAT_EQ(vars().rapport, bar().rapport) << "kept for a continue";
    EXPECT_FLOAT_EQ(shown(), 1);

    game().score = threshold() / 2;
    stepQuiet(1);
    EXPECT_NEAR(bar().maintenant, 0.01f, 1e-6) << "0.01 a frame";
    // The score is at most half the threshold, so the target is at most 0.5 and needs 50 frames;
    // 61 have passed by the end.
    stepQuiet(60);
    EXPECT_NEAR(bar().calcul, 1 - bar().rapport * static_cast<float>(threshold() - game().score), 1e-6);
    EXPECT_FLOAT_EQ(bar().maintenant, bar().calcul) << "lands on the target";
    EXPECT_FLOAT_EQ(shown(), 1 - bar().calcul);

    game().score = 0;  // a lower target is taken at once
    stepQuiet(1);
    EXPECT_FLOAT_EQ(bar().maintenant, 0);
    EXPECT_FLOAT_EQ(shown(), 1);
}

struct Beyond {
    const char* name;
    int palier;
};

// Past the threshold, or on the last stage, the target is the end of the bar.
TEST_F(AiguilleScriptTest, PastTheThresholdOrOnTheLastStageTheBarRunsEmpty) {
    startMatch();
    // With the score at 10 and palier at 5, five points too many would put the target above 1, so
    // it has to be capped.
    for (const Beyond b : {Beyond{"past the threshold", 5}, Beyond{"no further stage", 9999999}}) {
        SCOPED_TRACE(b.name);
        game().score = 10;
        bar().palier = b.palier;
        bar().maintenant = 0;
        // A full climb takes 100 frames of 0.01; the extra one absorbs rounding.
        stepQuiet(101);
        EXPECT_FLOAT_EQ(bar().calcul, 1);
        EXPECT_FLOAT_EQ(shown(), 0);
    }
}

TEST_F(AiguilleScriptTest, OutsidePlayTheBarHoldsStill) {
    startMatch();
    game().score = threshold() / 2;
    // Ten frames bring the bar only to about 0.1, well short of its target, so movement during the
    // pause would show.
    stepQuiet(10);
    const float held = shown();
    game().gestionPause();
    stepQuiet(30);
    EXPECT_FLOAT_EQ(shown(), held);
}

TEST_F(AiguilleScriptTest, AfterAContinueTheBarShowsTheSavedProgressAtOnce) {
    startMatch();
    quietField();
    game().score = 20;
    const float rapport = bar().rapport;
    vars().setReload(2);
    engine.loadSceneNow(scenes::kGameScene);
    step(2);

    EXPECT_NE(game().gameState, 1) << "before play resumes";
    EXPECT_FLOAT_EQ(bar().rapport, rapport);
    const float progress = 1 - rapport * static_cast<float>(threshold() - 20);
    EXPECT_FLOAT_EQ(bar().maintenant, progress);
    EXPECT_FLOAT_EQ(shown(), 1 - progress) << "not a full bar growing again";
}

}  // namespace
}  // namespace effects_tests
