/*
 * Plays the start screen of GameScene: a tap on empty space starts a run while the intro canvas
 * plays its closing animation, and a tap on one of its buttons opens another scene and starts
 * nothing. The fixture loads the game with code 0 and waits until the overlay accepts clicks, so
 * its tests begin with the intro shown, the match canvas hidden and gameState 0. The last test
 * needs no engine and checks the logo's scale as a function of time.
 */
#include "flow/canvas_intro_script.h"

#include "flow/canvas_jeu_script.h"
#include "flow/logo_script.h"
#include "flow_fixture.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "scenes/start_screen_layout.h"

namespace flow_tests {
namespace {

class StartScreenTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        loadGameWith(0);
        ASSERT_GE(stepUntil([&] { return overlay().peutClick; }, 60), 0);
    }
    platform::GameObject& intro() { return *game().canvasIntro; }
    platform::GameObject& jeu() { return *game().canvasJeu; }
};

TEST_F(StartScreenTest, ATapStartsTheRunBehindTheClosingAnimation) {
    EXPECT_TRUE(intro().activeSelf());
    EXPECT_FALSE(jeu().activeSelf());
    tap(0, 0);
    auto* animator = intro().getComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->isInState("finCanvasIntro"));
    EXPECT_TRUE(jeu().activeSelf());
    EXPECT_TRUE(jeu().getComponent<platform::Animator>()->isInState("envoiCanvasJeu"));
    // The run does not wait for the intro to finish closing: gameState turns 1 first, and only the
    // end of the animation switches the intro off.
    ASSERT_GE(stepUntil([&] { return game().gameState == 1; }, 30), 0);
    EXPECT_TRUE(intro().activeSelf()) << "the closing animation is still playing";
    ASSERT_GE(stepUntil([&] { return !intro().activeSelf(); }, 60), 0) << "its end calls fin()";
    EXPECT_EQ(game().gameState, 1);
}

TEST_F(StartScreenTest, TheInMatchOverlayPopsItsElementsUpAndThenLeavesThemToTheirScripts) {
    // Read before the tap, since the opening animation starts by taking the scale down to 0.
    std::vector<platform::Vec3> placed;  // the layout's scales
    for (auto* child : jeu().children()) placed.push_back(child->transform().localScale());
    tap(0, 0);
    const auto children = jeu().children();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children[0]->transform().localScale().x, 0) << "nothing at first";
    // The clip length is in seconds and a step is 1/60 s; the two spare steps let the animator
    // pass the end and move on to Attente.
    step(static_cast<int>(scenes::kEnvoiCanvasJeuLength * 60) + 2);
    for (std::size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->transform().localScale(), placed[i]) << children[i]->name();
    auto* animator = jeu().getComponent<platform::Animator>();
    EXPECT_TRUE(animator->isInState("Attente")) << "no pose is held over the scripts";
    // An animator still holding its last pose would overwrite this value on the next step.
    children[0]->transform().setLocalScale({1.4f, 1.4f, 1});  // a script's pulse
    step();
    EXPECT_NE(children[0]->transform().localScale().x, 1.0f);
}

struct ButtonCase {
    const char* button;
    const char* scene;
};

class StartButtonTest : public StartScreenTest, public ::testing::WithParamInterface<ButtonCase> {};

// A press on a button selects it, so the same tap does not start a run.
TEST_P(StartButtonTest, LeavesForItsScreenWithoutStartingARun) {
    const ButtonCase c = GetParam();
    auto* button = engine.find(c.button);
    ASSERT_NE(button, nullptr);
    const auto middle = button->transform().position();
    tap(middle.x, middle.y);
    EXPECT_EQ(game().gameState, 0);
    EXPECT_TRUE(intro().activeSelf());
    EXPECT_FALSE(jeu().activeSelf());
    EXPECT_TRUE(overlay().close);
    ASSERT_GE(stepUntil([&] { return engine.activeSceneName() == c.scene; }, 30), 0);
    EXPECT_EQ(vars().reloadState, 0) << "the start screen's buttons keep the code";
}

INSTANTIATE_TEST_SUITE_P(Table, StartButtonTest,
                         ::testing::Values(ButtonCase{"ButtonMenu", "MenuScene"}, ButtonCase{"ButtonStats", "StatsScene"},
                                           ButtonCase{"ButtonOptions", "OptionsScene"}));

TEST_F(StartScreenTest, ComingBackFromAScreenShowsTheStartScreenAgain) {
    platform::EventSystem::queueClick("ButtonOptions");
    ASSERT_GE(stepUntil([&] { return engine.activeSceneName() == "OptionsScene"; }, 30), 0);
    // The new scene's overlay has to accept clicks before the back button is pressed, as in SetUp.
    ASSERT_GE(stepUntil([&] { return overlay().peutClick; }, 60), 0);
    platform::EventSystem::queueClick("ButtonBack");
    ASSERT_GE(stepUntil([&] { return engine.activeSceneName() == "GameScene"; }, 30), 0);
    EXPECT_TRUE(intro().activeSelf());
    EXPECT_EQ(game().gameState, 0);
}

TEST(LogoScriptTest, SwingsBetweenItsSmallestScaleAndOneEveryHalfSecond) {
    LogoScript logo;
    struct Case {
        float seconds, scale;
    };
    // A swing lasts 0.5 s: smallest at 0, halfway at 0.125, full size at 0.25, then back down.
    // 10.25 s is twenty whole swings and a half, so the scale is 1 again.
    for (const Case c : {Case{0, 0.975f}, Case{0.125f, 0.9875f}, Case{0.25f, 1}, Case{0.375f, 0.9875f},
                         Case{0.5f, 0.975f}, Case{10.25f, 1}})
        EXPECT_NEAR(logo.scaleAt(c.seconds), c.scale, 1e-5) << c.seconds;
}

}  // namespace
}  // namespace flow_tests
