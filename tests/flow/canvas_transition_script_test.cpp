/*
 * Steps the game scene frame by frame to pin down how the overlay covers and uncovers the screen.
 * An opening slides dark panels apart and then lets taps through; fermeture slides them together,
 * after which the scene belonging to its command loads and that scene's own overlay opens in turn.
 * A stage change shows clouds and a plane instead and loads the scene without a command. Because a
 * scene load replaces the overlay, the tests reach it through the fixture's accessors and keep no
 * reference. The trace accumulates events, so it is cleared just before an action whose events are
 * counted.
 */
#include "flow/canvas_transition_script.h"

#include "audio/music_player.h"
#include "flow_fixture.h"
#include "platform/ui.h"

namespace flow_tests {
namespace {

using platform::Color;

const Color kDark{35 / 255.0f, 31 / 255.0f, 32 / 255.0f, 1};
// Alpha 0 makes the panels invisible during a stage change, so that only the clouds are seen.
const Color kClear{1, 1, 1, 0};

// On a 1080 × 1920 screen W = 0.5 and H = 0.8889. The opening moves 1/6 of the way each 1/60 s
// frame and stops at x ≤ −1.5W; the closing moves 1/3 of the way and stops at x ≥ −0.5W: with the
// targets 0.01 beyond, that is 22 and 10 frames.
constexpr int kOpeningFrames = 22;
// Closed is x = -0.25 and open is x = -0.75, so either way 0.51 separates the start from the
// target and the move ends once at most 0.01 is left. Closing leaves 0.51 × (2/3)^9 ≈ 0.0133 after
// 9 frames and 0.0088 after 10; opening leaves 0.51 × (5/6)^21 ≈ 0.0111 after 21 and 0.0092 after
// 22.
constexpr int kClosingFrames = 10;

class TransitionTest : public FlowFixture {};

TEST_F(TransitionTest, ANormalGameSceneRefusesTapsUntilItsPanelsHaveOpened) {
    loadGameWith(0);  // one frame of the opening is done
    EXPECT_FALSE(overlay().peutClick);
    EXPECT_TRUE(overlayPanelShown());
    EXPECT_EQ(panelColour(), kDark);
    EXPECT_FALSE(overlay().leftNuages->activeSelf()) << "no clouds without a stage change";

    tap(0, 0);  // a tap on the start screen while the panels still move
    EXPECT_EQ(game().gameState, 0);
    EXPECT_TRUE(game().canvasIntro->activeSelf()) << "the start screen stays";

    // One frame went by in the load and two in the tap, so 19 of the 22 remain. A timeout returns
    // -1, which makes the sum 2 and fails the comparison.
    const int frames = stepUntil([&] { return overlay().peutClick; }, 60);
    EXPECT_EQ(frames + 3, kOpeningFrames);
    EXPECT_FALSE(overlay().open);
    EXPECT_FALSE(overlayPanelShown());
    EXPECT_FALSE(overlay().button->activeSelf()) << "the blocker goes with the panels";

    ASSERT_TRUE(startRun());
}

TEST_F(TransitionTest, TheBlockerCoversTheScreenUntilTheFirstFrameMeasuredIt) {
    loadScene("FirstScene");
    // The state object exists only once the first scene has made it, hence the order. Without
    // consent the game scene would open the terms dialog.
    vars().GDPRconsent = true;
    engine.loadSceneNow("GameScene");  // laid out and awake, no frame yet
    ASSERT_NE(CanvasTransitionScript::instance, nullptr);
    EXPECT_EQ(overlay().button->transform().localScale().x, 1000);
    step();
    EXPECT_FLOAT_EQ(overlay().button->transform().localScale().x, 1.0f);  // 2W
    EXPECT_NEAR(overlay().button->transform().localScale().y, 1920 / 1080.0f, 1e-5);  // 2H
    // Each panel is 0.02 larger than half the screen. Centred at x = -0.25 with a width of 0.52,
    // the left one reaches from -0.51 to 0.01, so the closed panels overlap in the middle and
    // leave no gap.
    EXPECT_NEAR(overlay().left->transform().localScale().x, 0.52f, 1e-5);  // W + 0.02
    EXPECT_NEAR(overlay().top->transform().localScale().y, 0.5f * 1920 / 1080.0f + 0.02f, 1e-5);
}

TEST_F(TransitionTest, ClosingRunsTwiceAsFastAndThenCarriesOutTheCommand) {
    loadGameWith(0);
    ASSERT_GE(stepUntil([&] { return overlay().peutClick; }, 60), 0);

    overlay().fermeture("goMenu");
    EXPECT_TRUE(overlay().peutClick) << "the closing does not change it";
    EXPECT_FLOAT_EQ(leftX(), -0.75f) << "the panels start from the open position";
    // The condition fetches the overlay anew on each pass. On the frame that loads the menu it
    // therefore reads the new overlay, whose close flag is false, and the count stops there.
    const int frames = stepUntil([&] { return !overlay().close; }, 60);
    EXPECT_EQ(frames, kClosingFrames);
    EXPECT_EQ(engine.activeSceneName(), "MenuScene") << "loaded at the end of the closing frame";
    ASSERT_NE(CanvasTransitionScript::instance, nullptr);
    EXPECT_TRUE(overlay().open) << "the next scene's overlay starts closed and opens";
    EXPECT_TRUE(overlayPanelShown());
}

// One row of the table: the scene whose overlay gets the command, the command, and the scene that
// must be active afterwards.
struct Command {
    const char* from;
    const char* command;
    const char* loads;
};

class CommandTest : public FlowFixture, public ::testing::WithParamInterface<Command> {};

TEST_P(CommandTest, EachCommandLoadsItsScene) {
    const Command c = GetParam();
    loadScene("FirstScene");
    vars().GDPRconsent = true;
    loadScene(c.from);
    platform::Trace::clearRecorded();
    overlay().fermeture(c.command);
    // The wait is on the scene event, not on the active scene's name: "restart" loads the scene
    // that is already active, so the name alone would not show that anything happened. The opening
    // may still be running when the command arrives; it ends first and the closing follows.
    ASSERT_GE(stepUntil([&] { return count("scene") > 0; }, 60), 0);
    EXPECT_EQ(engine.activeSceneName(), c.loads);
    EXPECT_EQ(count("scene"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandTest,
                         ::testing::Values(Command{"GameScene", "restart", "GameScene"},
                                           Command{"GameScene", "goOptions", "OptionsScene"},
                                           Command{"GameScene", "goStats", "StatsScene"},
                                           Command{"GameScene", "goMenu", "MenuScene"},
                                           Command{"OptionsScene", "quitOptions", "GameScene"},
                                           Command{"StatsScene", "quitStats", "GameScene"},
                                           Command{"MenuScene", "quitMenu", "GameScene"}));

TEST_F(TransitionTest, AnUnknownCommandLeavesTheScreenCoveredAndLoadsNothing) {
    loadGameWith(0);
    ASSERT_GE(stepUntil([&] { return overlay().peutClick; }, 60), 0);
    platform::Trace::clearRecorded();
    overlay().fermeture("goShop");
    // Sixty frames are far more than the 10 a closing takes, so a scene that loaded late would
    // still be caught.
    step(60);
    EXPECT_EQ(count("scene"), 0);
    EXPECT_EQ(engine.activeSceneName(), "GameScene");
    EXPECT_FALSE(overlay().close);
    EXPECT_TRUE(overlayPanelShown());
    EXPECT_GE(leftX(), -0.25f) << "closed";
    EXPECT_TRUE(overlay().button->activeSelf()) << "still blocking";
    // The command is searched for with its quotes, so only a warning that cites it counts. A
    // warning without a text field reads as empty and is skipped.
    int logged = 0;
    for (const auto& w : platform::Trace::recorded("warning"))
        if (w.value("text", "").find("\"goShop\"") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1) << "the bad command is logged, once";
}

TEST_F(TransitionTest, RestartRestartsTheMusicAndReloadsTheGameScene) {
    loadGameWith(0);
    ASSERT_GE(stepUntil([&] { return overlay().peutClick; }, 60), 0);
    ASSERT_NE(MusicPlayer::instance, nullptr);
    // The disco track starts before the trace is cleared, so the last music event read below can
    // only come from the restart.
    MusicPlayer::instance->playDisco();  // a disco track when the match ended
    platform::Trace::clearRecorded();
    overlay().fermeture("restart");
    ASSERT_GE(stepUntil([&] { return count("scene") > 0; }, 60), 0);
    EXPECT_EQ(engine.activeSceneName(), "GameScene");
    const auto music = platform::Trace::recorded("music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().value("key", ""), "0") << "back to the normal music";
}

TEST_F(TransitionTest, ClosingAskedForDuringTheOpeningEndsTheOpeningFirst) {
    loadGameWith(0);
    // With the frame of the load this makes 4 of the 22 opening frames, so the opening is surely
    // still under way.
    step(3);
    ASSERT_TRUE(overlay().open);
    // The request puts the panels at the open position at once, although the opening had not got
    // there. That is what lets the opening finish on the very next frame instead of running its
    // remaining 18.
    overlay().fermeture("goStats");
    EXPECT_FLOAT_EQ(leftX(), -0.75f);
    EXPECT_TRUE(overlay().open);

    step();  // the opening sees its panels open and ends
    EXPECT_FALSE(overlay().open);
    EXPECT_TRUE(overlay().close);
    EXPECT_TRUE(overlay().peutClick);
    EXPECT_FALSE(overlayPanelShown());

    step();  // the closing shows the panels again and moves them in
    EXPECT_TRUE(overlayPanelShown());
    EXPECT_GT(leftX(), -0.75f);
    ASSERT_GE(stepUntil([&] { return engine.activeSceneName() == "StatsScene"; }, 60), 0);
}

TEST_F(TransitionTest, PressesWhilePanelsMoveSelectTheBlockerNotTheGame) {
    loadGameWith(0);
    // The press is held across a frame because the selection is made while a frame is processed.
    // It is released afterwards so that the test ends with no pointer down.
    platform::InputState::pointerDown(0, worldToScreen(0, 0));
    step();
    EXPECT_EQ(platform::EventSystem::currentSelectedGameObject(), overlay().button);
    platform::InputState::pointerUp(0, worldToScreen(0, 0));
    step();
}

// ---------------------------------------------------------------- stage change

class StageChangeSceneTest : public FlowFixture {
protected:
    // A game scene loaded by a stage change.
    void loadNextStage() {
        loadScene("FirstScene");
        vars().GDPRconsent = true;
        // Both flags live on the stage-change object, which outlasts the scene load, and code 5
        // leaves marche set. They must be in place before the game scene loads, since its overlay
        // chooses between clouds and dark panels from its first frame.
        levelUp().marche = true;
        levelUp().transition = true;
        vars().setReload(5);
        loadScene("GameScene");
    }
};

TEST_F(StageChangeSceneTest, ShowsTransparentPanelsAndPartingCloudsAndTakesTapsAtOnce) {
    loadNextStage();
    EXPECT_TRUE(overlay().peutClick) << "from its first frame";
    EXPECT_EQ(panelColour(), kClear);
    EXPECT_TRUE(overlay().leftNuages->activeSelf());
    EXPECT_TRUE(overlay().rightNuages->activeSelf());
    EXPECT_FALSE(overlay().button->activeSelf());
    // The clouds are closed near x = -0.15 and open at -0.85, a way of 0.7. The right cloud
    // mirrors the left, so the other tests follow only the left one.
    EXPECT_LT(cloudX(), -0.15f) << "parting";
    EXPECT_FLOAT_EQ(overlay().rightNuages->transform().localPosition().x, -cloudX());

    const int frames = stepUntil([&] { return !overlay().open; }, 200);
    // The fraction is about 0.056 a frame, much slower than the panels' 1/6. The lower bound also
    // rejects the -1 of a timeout.
    ASSERT_GT(frames, 60) << "the clouds part per frame, 0.7 / 12.525 of the way";
    EXPECT_LE(cloudX(), -0.85f);
    EXPECT_FALSE(overlay().leftNuages->activeSelf());
    EXPECT_FALSE(levelUp().transition) << "the end of the cloud opening ends the stage change";
    EXPECT_TRUE(levelUp().marche) << "until the next setReload";
    EXPECT_EQ(panelColour(), kClear) << "until the next reActive";
}

TEST_F(StageChangeSceneTest, ARestartAfterGameOverClosesWithDarkPanels) {
    loadNextStage();
    ASSERT_GE(stepUntil([&] { return !overlay().open; }, 200), 0);
    // The reload code must be set before the closing is asked for: it clears marche and turns the
    // panels dark again, so the closing below runs with panels instead of clouds.
    vars().setReload(1);  // what the game-over restart does first
    EXPECT_FALSE(levelUp().marche);
    EXPECT_EQ(panelColour(), kDark);
    overlay().fermeture("restart");
    step();
    EXPECT_TRUE(overlayPanelShown());
    EXPECT_FALSE(overlay().leftNuages->activeSelf()) << "no clouds";
    EXPECT_FALSE(overlay().avion->activeSelf());
    // One closing frame was already stepped above, so 9 remain and the sum is 10.
    const int frames = stepUntil([&] { return !overlay().close; }, 60);
    EXPECT_EQ(frames + 1, kClosingFrames);
    EXPECT_EQ(game().gameState, 0) << "the new scene: a new run starts 0.5 s after it loads";
    // Forty frames of 1/60 s are about 0.67 s, past the 0.5 s delay. No tap is needed here, unlike
    // after a load with code 0.
    step(40);
    EXPECT_EQ(game().gameState, 1);
}

// The parameter is the frame length in seconds used from the start of the stage change; the
// opening before it runs at the fixture's usual length.
class StageChangeClosingTest : public FlowFixture, public ::testing::WithParamInterface<double> {};

// The clouds and the plane move per frame, whatever the frame's length.
TEST_P(StageChangeClosingTest, ThePlaneLeavesOnThe63rdFrameAndTheNextStageLoads) {
    loadGameWith(0);
    ASSERT_GE(stepUntil([&] { return overlay().peutClick; }, 60), 0);
    levelUp().marche = true;
    platform::Trace::clearRecorded();
    // Starts the closing directly: the clouds jump to the open position, the plane waits 0.3 below
    // the lower screen edge (-0.3 - 0.8889 = -1.1889), and taps are blocked from this call on,
    // before any frame has run.
    levelUp().setLevelUp();
    EXPECT_TRUE(levelUp().transition);
    EXPECT_FALSE(overlay().peutClick);
    EXPECT_TRUE(overlay().button->activeSelf());
    EXPECT_FLOAT_EQ(cloudX(), -0.85f);
    const float h = 0.5f * 1920 / 1080.0f;
    EXPECT_NEAR(overlay().avion->transform().localPosition().y, -0.3f - h, 1e-5);
    ASSERT_EQ(count("sound"), 1);
    EXPECT_EQ(platform::Trace::recorded("sound")[0].value("key", ""), "plane");

    const double frame = GetParam();
    // The same 63 frames last 1.05 s at 1/60 s and 15.75 s at 0.25 s, which shows that the
    // movement does not depend on time.
    const int planeFrames = stepUntil([&] { return overlay().state == 1; }, 200, frame);
    EXPECT_EQ(planeFrames, 63);
    EXPECT_NEAR(overlay().avion->transform().localScale().x, 2.0f, 0.01f);
    EXPECT_GT(cloudX(), -0.17f) << "nearly closed";
    EXPECT_EQ(engine.activeSceneName(), "GameScene");
    EXPECT_EQ(scenesLoaded("GameScene"), 0);
    // State 1 only marks that the plane has left. The load comes one frame later, on the 64th.
    engine.frame(frame);
    EXPECT_EQ(scenesLoaded("GameScene"), 1) << "the stage change loads the scene itself";
    EXPECT_EQ(vars().reloadState, 5);
    engine.frame(frame);
    EXPECT_TRUE(overlay().peutClick) << "the next stage's overlay, from its first frame";
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, StageChangeClosingTest, ::testing::Values(1 / 60.0, 1 / 30.0, 0.25));

// A stage the browser fetches while the game runs: the closed clouds hold until its pictures are
// there, and the change goes on at once when they are.
TEST_F(TransitionTest, TheClosedCloudsHoldUntilTheNextStagesPicturesHaveArrived) {
    loadGameWith(0);
    ASSERT_GE(stepUntil([&] { return overlay().peutClick; }, 60), 0);
    // Reports stage 2's pictures as missing for as long as this object lives; its destructor
    // removes the check. It must exist before the stage change begins, or the pictures would count
    // as present.
    LateStage asia(2);
    levelUp().marche = true;
    levelUp().Level = 1;  // the first change: on to asia
    platform::Trace::clearRecorded();
    levelUp().setLevelUp();
    ASSERT_GE(stepUntil([&] { return overlay().state == 1; }, 200), 0);
    // With the pictures present the load takes one frame after state 1. Holding for 120 frames
    // shows that the overlay is waiting and has no timeout within that span.
    step(120);
    EXPECT_EQ(scenesLoaded("GameScene"), 0) << "no stage without its pictures";
    EXPECT_EQ(count("stage"), 0);
    EXPECT_TRUE(overlay().close);
    EXPECT_GT(cloudX(), -0.17f) << "the clouds stay closed";
    EXPECT_FALSE(overlay().peutClick);
    EXPECT_TRUE(asia.askedFor("Decors/Deco2") && asia.askedFor("Fonds/Fond2")) << "hurried along";

    // This only flips the answer to later queries, so the load on the next frame shows that the
    // overlay asks again while it waits.
    asia.arrive();
    step();
    EXPECT_EQ(scenesLoaded("GameScene"), 1);
    EXPECT_EQ(vars().quelleDeco, 2);
}

}  // namespace
}  // namespace flow_tests
