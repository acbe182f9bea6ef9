/*
 * Checks the first scene: it creates the objects that outlast it, waits a tenth of a second and
 * for the start stage's pictures, then loads the game scene once. The tests use loadSceneNow where
 * they must count that scene's own frames.
 */
#include "flow/splash_script.h"

#include "flow_fixture.h"
#include "scenes/scenes.h"

namespace flow_tests {
namespace {

class FirstSceneTest : public FlowFixture, public ::testing::WithParamInterface<double> {};

// However long its frames take, the first scene asks for the game scene once.
TEST_P(FirstSceneTest, LoadsTheGameSceneOnceAfterATenthOfASecond) {
    const double frame = GetParam();
    engine.loadSceneNow("FirstScene");
    ASSERT_NE(Variables::instance, nullptr);
    ASSERT_NE(CanvasLevelUpScript::instance, nullptr);
    const int frames = stepUntil([&] { return scenesLoaded("GameScene") > 0; }, 100, frame);
    ASSERT_GT(frames, 0);
    EXPECT_GE(frames * frame, 0.1 - 1e-9);
    // Allows one frame of slack. With 0.03 s frames, 4 frames give 0.12 s, and 5 still pass since
    // 0.12 < 0.13, but 6 fail. The 1e-9 above absorbs rounding when six frames of 1/60 s add up to
    // 0.1 s.
    EXPECT_LT((frames - 1) * frame, 0.1 + frame);
    for (int i = 0; i < 20; ++i) engine.frame(frame);
    EXPECT_EQ(scenesLoaded("GameScene"), 1);
    EXPECT_EQ(engine.activeSceneName(), "GameScene");
    EXPECT_NE(Variables::instance, nullptr) << "the objects it made outlive it";
    EXPECT_NE(CanvasLevelUpScript::instance, nullptr);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, FirstSceneTest, ::testing::Values(1 / 60.0, 0.03, 0.25, 5.0));

TEST_F(FirstSceneTest, WaitsForTheStartStagesPicturesWhenTheyArriveLate) {
    LateStage dock(3);
    engine.loadSceneNow("FirstScene");
    // Sixty frames are ten times the normal wait, so only the missing pictures can be holding the
    // load.
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    EXPECT_EQ(scenesLoaded("GameScene"), 0);
    EXPECT_TRUE(dock.askedFor("Decors/Deco3"));
    dock.arrive();
    ASSERT_GT(stepUntil([&] { return scenesLoaded("GameScene") > 0; }, 3), 0);
    EXPECT_EQ(scenesLoaded("GameScene"), 1);
}

TEST_F(FirstSceneTest, IsTheSceneTheApplicationOpensOn) { EXPECT_EQ(scenes::firstSceneName(), "FirstScene"); }

TEST_F(FirstSceneTest, ItsLastingObjectsAreNotDuplicatedByTheGameScene) {
    loadScene("FirstScene");
    auto* levelUp = CanvasLevelUpScript::instance;
    auto* state = Variables::instance;
    loadScene("GameScene");
    step();
    // Comparing pointers proves that the same objects survived, not equal replacements.
    EXPECT_EQ(CanvasLevelUpScript::instance, levelUp);
    EXPECT_EQ(Variables::instance, state);
    EXPECT_EQ(engine.findObjectOfType<CanvasLevelUpScript>(), levelUp);
}

}  // namespace
}  // namespace flow_tests
