/*
 * Sends pointer input through whole engine frames and checks which control gets selected or
 * clicked. The fixture installs the modules, a main camera, one canvas and a probe that records in
 * each update whether a control is selected; buttons made by its helper add their names to
 * `clicks`. press() and release() each feed in one pointer event at a world point and run one
 * frame, so a click takes both calls, and assertions see the state after that frame.
 */
#include "platform/ui.h"

#include <gtest/gtest.h>

#include "platform/driver.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "support/engine_fixture.h"

namespace {

using platform::Button;
using platform::EventSystem;
using platform::InputState;
using platform::Vec2;

// Reads "is a control selected" in its update, as the game's tap handlers do.
class SelectionProbe : public platform::Behaviour {
public:
    // One entry for each update, so back() is what the latest frame saw.
    std::vector<bool> seen;
    void update() override { seen.push_back(EventSystem::anySelected()); }
};

class EventSystemTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        modules = platform::installModules(engine, {true});
        auto& camObject = engine.createObject("Main Camera");
        camObject.setTag("MainCamera");
        camObject.transform().setLocalPosition({0, 0, -10});
        camera = &camObject.addComponent<platform::Camera>();
        // Half the visible height. On a 1080 by 1920 screen this makes the view exactly 1 unit
        // wide, so x runs from -0.5 to 0.5 in these tests.
        camera->setOrthographicSize(0.5f * 1920 / 1080);
        canvas = &engine.createObject("Canvas").addComponent<platform::Canvas>();
        probe = &engine.createObject("Probe").addComponent<SelectionProbe>();
        step();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Each module leaves the engine before clear() frees it, so the engine keeps no pointer to
        // a dead one.
        for (auto& m : modules) engine.removeModule(m.get());
        modules.clear();
    }

    Button& button(const std::string& name, Vec2 at, platform::Canvas* in = nullptr) {
        auto& o = engine.createObject(name, &(in ? *in : *canvas).gameObject());
        o.transform().setLocalPosition({at.x, at.y, 0});
        auto& image = o.addComponent<platform::Image>();
        // Reaches 0.1 to the sides and 0.05 up and down from the button's position; the points
        // pressed in the tests rely on this.
        image.rectTransform().setSizeDelta({0.2f, 0.1f});
        auto& b = o.addComponent<Button>();
        // The name is captured by value because the listener outlives this call.
        b.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void press(Vec2 world) {
        InputState::pointerDown(0, worldToScreen(world.x, world.y));
        step();
    }
    void release(Vec2 world) {
        InputState::pointerUp(0, worldToScreen(world.x, world.y));
        step();
    }

    std::vector<std::unique_ptr<platform::EngineModule>> modules;
    platform::Camera* camera = nullptr;
    platform::Canvas* canvas = nullptr;
    SelectionProbe* probe = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, PressSelectsBeforeUpdateAndReleaseClicksOnce) {
    Button& play = button("Play", {0, 0});
    press({0.05f, 0.02f});
    EXPECT_TRUE(probe->seen.back());  // the same frame's update already sees the selection
    EXPECT_TRUE(play.isSelected());
    EXPECT_TRUE(play.pressed());
    EXPECT_TRUE(clicks.empty());
    release({0.05f, 0.02f});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    step(3);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(play.isSelected());  // the selection stays after the click
    EXPECT_FALSE(play.pressed());

    press({0.3f, -0.5f});  // empty space
    EXPECT_FALSE(probe->seen.back());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    release({0.3f, -0.5f});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, ReleasingAwayOrOnAnotherButtonDoesNotClick) {
    button("A", {0, 0});
    button("B", {0, 0.3f});
    press({0, 0});
    // Press and release must land on the same button, so neither A nor B is clicked.
    release({0, 0.3f});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, NonInteractableButtonsNeverClickNorSelect) {
    Button& locked = button("Locked", {0, 0});
    button("Open", {0, 0.3f});
    // Clicking Open first leaves a selection behind, which the press on the locked button can then
    // be seen to clear.
    press({0, 0.3f});
    release({0, 0.3f});
    ASSERT_EQ(clicks.size(), 1u);
    locked.setInteractable(false);
    press({0, 0});
    EXPECT_FALSE(EventSystem::anySelected());  // a press on it clears the selection
    release({0, 0});
    EXPECT_EQ(clicks.size(), 1u);
    // The direct call is refused as well, not just the pointer.
    EXPECT_FALSE(locked.click());
    EXPECT_EQ(locked.currentTint(), locked.disabledColor());
}

TEST_F(EventSystemTest, FrontMostControlTakesThePress) {
    auto& backCanvas = *canvas;
    auto& frontCanvas = engine.createObject("Front").addComponent<platform::Canvas>();
    // Both buttons lie on the same spot, so the canvas order alone decides.
    frontCanvas.setSortingOrder(5);
    button("Back", {0, 0}, &backCanvas);
    button("Front", {0, 0}, &frontCanvas);
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});

    // Inside one canvas the later sibling is in front; a raycast-target image in front blocks.
    clicks.clear();
    // Takes the front canvas out of play, so the next press is settled between siblings of one
    // canvas.
    frontCanvas.gameObject().setActive(false);
    button("Later", {0, 0}, &backCanvas);
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Later"});
    clicks.clear();
    // Created last, the veil is in front of the buttons and covers them. It has no button of its
    // own, yet it takes the press and nothing behind it is reached.
    auto& veil = engine.createObject("Veil", &backCanvas.gameObject()).addComponent<platform::Image>();
    veil.rectTransform().setSizeDelta({1, 2});
    veil.setRaycastTarget(true);
    press({0, 0});
    release({0, 0});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(EventSystem::anySelected());
}

TEST_F(EventSystemTest, ALabelInsideAButtonPressesTheButton) {
    Button& b = button("WithLabel", {0, 0});
    auto& label = engine.createObject("Label", &b.gameObject()).addComponent<platform::Text>();
    label.setRaycastTarget(true);
    label.rectTransform().setSizeDelta({0.4f, 0.1f});  // wider than the button
    // The label reaches 0.2 from the centre and the button only 0.1, so this point hits the label
    // alone and the press has to pass up to its parent.
    press({0.15f, 0});
    release({0.15f, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"WithLabel"});
}

TEST_F(EventSystemTest, HiddenButtonsCatchNothing) {
    Button& flat = button("Flat", {0, 0});
    flat.transform().setLocalScale({1, 0, 1});  // rolled up, as the game hides its buy buttons
    Button& off = button("Off", {0, 0.3f});
    // The button itself stays enabled; switching off its graphic is enough to keep it from being
    // hit.
    off.targetGraphic()->setEnabled(false);
    press({0, 0});
    release({0, 0});
    press({0, 0.3f});
    release({0, 0.3f});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, OverlayCanvasFollowsTheCamera) {
    button("Centre", {0, 0});
    camera->transform().setLocalPosition({0.3f, 0.1f, -10});
    // The canvas moves only when a frame runs, and the button goes along as its child.
    step();
    EXPECT_NEAR(canvas->transform().position().x, 0.3f, 1e-6f);
    // The centre of the screen is the button, wherever the camera went.
    InputState::pointerDown(0, {540, 960});
    step();
    InputState::pointerUp(0, {540, 960});
    step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Centre"});
}

TEST_F(EventSystemTest, DriverPressClicksByNameAtTheNextFrameStart) {
    button("Restart", {0, 0});
    auto& hooks = platform::driverHooks();
    ASSERT_TRUE(hooks.press);
    EXPECT_TRUE(hooks.press("Restart"));
    // The hook only queues the click and reports that the button was found; the listener runs in
    // the next frame.
    EXPECT_TRUE(clicks.empty());
    step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Restart"});
    EXPECT_FALSE(hooks.press("Nothing"));
    // World points reach the screen through the main camera.
    const Vec2 s = hooks.worldToScreen({0.5f, 0});
    // With the camera at x = 0, half a unit is half the screen: 540 + 0.5 * 1080 = 1080, the right
    // edge.
    EXPECT_NEAR(s.x, 1080, 1e-3f);
    EXPECT_NEAR(s.y, 960, 1e-3f);
}

TEST_F(EventSystemTest, PressTintShowsWhileHeldAndCanBeSwitchedOff) {
    Button& b = button("Tinted", {0, 0});
    auto* image = dynamic_cast<platform::Image*>(b.targetGraphic());
    ASSERT_NE(image, nullptr);
    press({0, 0});
    EXPECT_EQ(image->effectiveColor(), b.pressedColor());
    // Takes effect while the button is still held, and the image goes back to its own white.
    b.setPressTint(false);
    EXPECT_EQ(image->effectiveColor(), platform::Color::white());
    release({0, 0});
}

TEST_F(EventSystemTest, DestroyingTheSelectedButtonClearsTheSelection) {
    Button& b = button("Gone", {0, 0});
    press({0, 0});
    engine.destroy(b.gameObject());
    step();
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    EXPECT_EQ(EventSystem::pressedButton(), nullptr);
    // The press began on a button that no longer exists, so this release must find nothing left to
    // click.
    release({0, 0});
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
