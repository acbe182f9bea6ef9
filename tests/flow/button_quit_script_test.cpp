/*
 * Checks the screens that ButtonQuitScript closes: it places its button 0.2 below the top of the
 * camera's view, and a click or the Escape key gives the overlay a command that leads back to
 * GameScene. The parameterized tests run on the three scenes of the table; the last test builds a
 * bare engine with one camera and one button to try another screen shape.
 */
#include "flow/button_quit_script.h"

#include "flow_fixture.h"
#include "platform/ui.h"

namespace flow_tests {
namespace {

struct Screen {
    const char* scene;
    const char* command;
};

class ScreenTest : public FlowFixture, public ::testing::WithParamInterface<Screen> {
protected:
    // Goes through FirstScene, then waits up to 60 steps for the overlay to accept clicks. A
    // failed ASSERT here only leaves this helper; the test itself carries on.
    void open(const char* scene) {
        loadScene("FirstScene");
        loadScene(scene);
        ASSERT_GE(stepUntil([&] { return overlay().peutClick; }, 60), 0);
    }
};

TEST_P(ScreenTest, HasATitleTheCoinCounterAndABackButtonBelowTheTop) {
    open(GetParam().scene);
    auto* back = engine.find("ButtonBack");
    ASSERT_NE(back, nullptr);
    const float h = platform::Camera::main()->orthographicSize();
    EXPECT_NEAR(back->transform().position().y, h - 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(back->transform().position().x, -0.39f) << "keeps its x";
    ASSERT_NE(engine.find("TextBandeau"), nullptr);
    vars().coins = 321;
    step();
    EXPECT_EQ(engine.find("TextCoins")->getComponent<platform::Text>()->text(), "321");
}

TEST_P(ScreenTest, TheBackButtonLeavesForTheGameScene) {
    open(GetParam().scene);
    ASSERT_TRUE(platform::EventSystem::queueClick("ButtonBack"));
    step();
    EXPECT_EQ(overlay().ouVaNous, GetParam().command);
    ASSERT_GE(stepUntil([&] { return engine.activeSceneName() == "GameScene"; }, 30), 0);
}

TEST_P(ScreenTest, TheBackKeyDoesTheSame) {
    open(GetParam().scene);
    platform::InputState::keyDown(platform::Key::Escape);
    step();
    EXPECT_EQ(overlay().ouVaNous, GetParam().command);
    ASSERT_GE(stepUntil([&] { return engine.activeSceneName() == "GameScene"; }, 30), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenTest,
                         ::testing::Values(Screen{"MenuScene", "quitMenu"}, Screen{"StatsScene", "quitStats"},
                                           Screen{"OptionsScene", "quitOptions"}));

TEST(ButtonQuitScriptTest, PlacesItsButtonOnTallerScreensToo) {
    testing_support::TempFolder data;
    platform::Engine engine;
    platform::Screen::setSize(1080, 2400);
    auto& cam = engine.createObject("Main Camera");
    cam.setTag("MainCamera");
    // Half the view height for a view one unit wide: 0.5 * 2400 / 1080 is about 1.111, so the
    // button belongs at y = 0.911.
    cam.addComponent<platform::Camera>().setOrthographicSize(0.5f * 2400 / 1080);
    auto& button = engine.createObject("Back");
    button.transform().setPosition({0.3f, -2, 5});
    button.addComponent<ButtonQuitScript>();
    engine.frame(1 / 60.0);
    EXPECT_NEAR(button.transform().position().y, 0.5f * 2400 / 1080 - 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(button.transform().position().x, 0.3f);
    EXPECT_FLOAT_EQ(button.transform().position().z, 0);
    engine.destroyAll();
    // The screen size is static and outlives this engine, so later tests get 1080 x 1920 back.
    platform::Screen::setSize(1080, 1920);
}

}  // namespace
}  // namespace flow_tests
