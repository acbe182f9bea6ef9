/*
 * Drives the keyboard focus through whole engine frames and checks which button has it, what was
 * clicked, what the pointer reports and what is drawn. The fixture sets up a headless host, the
 * modules, a camera and a canvas, and its helpers add buttons whose listeners write their names
 * into one shared list. Input goes into InputState and takes effect at the next step, so a test
 * sends a key, steps, and only then looks. Pop-up canvases sort in front of the main one to cover
 * buttons or to bring in new ones.
 */
#include "platform/keyboard_focus.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "render/render_fixture.h"
#include "support/engine_fixture.h"

namespace {

using platform::Button;
using platform::Input;
using platform::InputState;
using platform::Key;
using platform::KeyboardFocus;
using platform::Vec2;

// A phone screen at half size with the real renderer, a camera one unit wide and a canvas of buttons.
class KeyboardFocusTest : public testing_support::EngineFixture {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    // The order matters: the screen size is set before the host is created, and the modules are
    // installed before the camera and canvas objects. The last step lets the new objects go
    // through a frame before a test adds its buttons.
    void SetUp() override {
        EngineFixture::SetUp();
        platform::HostConfig config;
        config.headless = true;
        config.width = kWidth;
        config.height = kHeight;
        platform::Screen::setSize(kWidth, kHeight);
        host = platform::createHost(engine, config);
        ASSERT_NE(host, nullptr);
        modules = platform::installModules(engine, {true});
        auto& camObject = engine.createObject("Main Camera");
        camObject.setTag("MainCamera");
        camObject.transform().setLocalPosition({0, 0, -10});
        auto& camera = camObject.addComponent<platform::Camera>();
        // The orthographic size is half the visible height: 0.5 * 960 / 540 is about 0.889, which
        // makes the view exactly 1 unit wide. One world unit is therefore 540 pixels, and y runs
        // from about -0.889 to 0.889.
        camera.setOrthographicSize(0.5f * kHeight / kWidth);
        camera.setBackgroundColor(platform::Color::black());
        canvas = &engine.createObject("Canvas").addComponent<platform::Canvas>();
        step();
    }
    // Each module is taken out of the engine before its owner here is cleared, so the engine is
    // not left with a pointer to a destroyed module. The screen size is static and outlives the
    // fixture, hence its reset at the end.
    void TearDown() override {
        EngineFixture::TearDown();
        for (auto& m : modules) engine.removeModule(m.get());
        modules.clear();
        host.reset();
        platform::Screen::setSize(1080, 1920);
    }

    // The position is local to the canvas given, or to the main canvas when none is. The listener
    // keeps its own copy of the name, and clicks collects the names in the order of the clicks, a
    // name appearing twice if its button is clicked twice.
    Button& button(const std::string& name, Vec2 at, platform::Canvas* in = nullptr) {
        auto& o = engine.createObject(name, &(in ? *in : *canvas).gameObject());
        o.transform().setLocalPosition({at.x, at.y, 0});
        auto& image = o.addComponent<platform::Image>();
        image.setColor({0.2f, 0.4f, 0.9f, 1});
        image.rectTransform().setSizeDelta({0.2f, 0.1f});
        auto& b = o.addComponent<Button>();
        b.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // A pop-up's canvas in front of the others, its dimmer catching presses over `dimmed` (world
    // units, centred).
    platform::Canvas& popUp(Vec2 dimmed) {
        auto& popup = engine.createObject("Popup").addComponent<platform::Canvas>();
        popup.setSortingOrder(10);
        auto& dimmer = engine.createObject("Dimmer", &popup.gameObject()).addComponent<platform::Image>();
        dimmer.setColor({0, 0, 0, 0.6f});
        // Being a raycast target is what makes the dimmer cover the buttons behind it for presses,
        // and so for the focus as well.
        dimmer.setRaycastTarget(true);
        dimmer.rectTransform().setSizeDelta(dimmed);
        return popup;
    }
    // No key release is sent, so two calls with the same key have to count as two presses.
    void key(Key k) {
        InputState::keyDown(k);
        step();
    }
    // An empty string stands for no focus, so the buttons in these tests need names that are not
    // empty.
    std::string focused() {
        const Button* b = KeyboardFocus::current();
        return b ? b->gameObject().name() : "";
    }
    // Reads one pixel of whatever is being drawn to: the screen, or the RenderTexture made active
    // before the call. The point is converted through the main camera, so that camera and the
    // picture read must agree in size.
    platform::Color pixelAt(Vec2 world) {
        const auto s = platform::Camera::main()->worldToScreenPoint({world.x, world.y, 0});
        auto t = platform::Texture2D::create(1, 1);
        t->readPixels({s.x, s.y, 1, 1}, 0, 0);
        return t->getPixel(0, 0);
    }

    std::unique_ptr<platform::Host> host;
    std::vector<std::unique_ptr<platform::EngineModule>> modules;
    // Not owned: the canvas belongs to its object in the engine, while host and modules are owned
    // by the fixture.
    platform::Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(KeyboardFocusTest, ArrowsShowThenMoveTheFocusAndEnterClicksIt) {
    button("Top", {0, 0.3f});
    button("Left", {-0.3f, 0});
    // Slightly above the row on purpose: it spans y -0.03 to 0.07 and its neighbours -0.05 to
    // 0.05, so they still count as lying to its side, not below it.
    button("Middle", {0, 0.02f});
    button("Right", {0.3f, 0});
    step();
    EXPECT_EQ(focused(), "");
    key(Key::Right);  // the first press shows the focus, on the button nearest the centre
    EXPECT_EQ(focused(), "Middle");
    key(Key::Right);
    EXPECT_EQ(focused(), "Right");
    key(Key::Right);  // nothing further: the focus stays
    EXPECT_EQ(focused(), "Right");
    key(Key::Up);
    EXPECT_EQ(focused(), "Top");
    // From the top all three others lie below; Middle wins because it is straight underneath,
    // while Left and Right are 0.3 to the side.
    key(Key::Down);
    EXPECT_EQ(focused(), "Middle");
    key(Key::Left);
    EXPECT_EQ(focused(), "Left");
    EXPECT_TRUE(clicks.empty());
    key(Key::Enter);
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
    // Further frames without a new key must not repeat the click.
    step(3);
    EXPECT_EQ(clicks.size(), 1u) << "one press, one click";
    EXPECT_EQ(focused(), "Left");
}

TEST_F(KeyboardFocusTest, EnterWithNoFocusOnlyShowsIt) {
    button("Only", {0.1f, -0.2f});
    step();
    key(Key::Enter);
    EXPECT_EQ(focused(), "Only");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyboardFocusTest, ButtonsThatCannotBePressedAreSkippedAndLoseTheFocus) {
    Button& left = button("Left", {-0.3f, 0});
    button("Middle", {0, 0});
    Button& right = button("Right", {0.3f, 0});
    right.setInteractable(false);
    step();
    // The first press only shows the focus, on Middle at the centre; the second moves it to Left.
    key(Key::Left);
    key(Key::Left);
    EXPECT_EQ(focused(), "Left");
    key(Key::Right);
    key(Key::Right);
    EXPECT_EQ(focused(), "Middle") << "a button that is not interactable is not a stop";

    // A pop-up's dimmer in front of the middle: the focus goes, and comes back on what can be pressed.
    auto& popup = popUp({0.3f, 0.3f});
    button("Close", {0, 0.4f}, &popup);
    step();
    EXPECT_EQ(focused(), "");
    key(Key::Down);
    EXPECT_EQ(focused(), "Close") << "the focus comes back in the pop-up, in front";
    key(Key::Left);
    EXPECT_EQ(focused(), "Left") << "uncovered buttons stay reachable";

    left.gameObject().setActive(false);
    step();
    EXPECT_EQ(focused(), "") << "a hidden button loses the focus";
    key(Key::Enter);
    EXPECT_TRUE(clicks.empty()) << "Enter without a focus does not click";
}

// A pop-up sliding in: its dimmer covers the screen at once, its button comes from above the top
// edge. The arrow pressed before the button is in reach shows the focus on it once it is.
TEST_F(KeyboardFocusTest, AKeyPressedWhileAPopUpSlidesInFocusesItsButtonOnceItIsInReach) {
    button("Behind", {0, -0.3f});
    // At 1.2 by 2.0 units the dimmer is larger than the view of 1 by 1.78, so Behind cannot take
    // the focus in place of Ok.
    auto& popup = popUp({1.2f, 2.0f});
    Button& ok = button("Ok", {0, 1.5f}, &popup);
    step();
    key(Key::Down);
    EXPECT_EQ(focused(), "") << "nothing in reach yet";
    int frames = 0;
    // Ok starts with its lower edge at 1.45 and the view ends at about 0.889. At 0.05 a frame that
    // edge comes into view after 12 frames, so 40 leave ample room, and a focus within the first 5
    // would mean a button still off the screen was accepted.
    for (; frames < 40 && focused().empty(); ++frames) {
        const auto p = ok.gameObject().transform().localPosition();
        ok.gameObject().transform().setLocalPosition({p.x, p.y - 0.05f, p.z});
        step();
    }
    EXPECT_EQ(focused(), "Ok") << "the button in reach takes the focus without another key";
    EXPECT_GT(frames, 5);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyboardFocusTest, AKeyThatFoundNothingStopsLookingAfterASecondOrAtAPointerPress) {
    auto& popup = engine.createObject("Popup").addComponent<platform::Canvas>();
    popup.setSortingOrder(10);
    Button& late = button("Late", {0, 1.5f}, &popup);
    step();
    key(Key::Up);
    step(70);
    late.gameObject().transform().setLocalPosition({0, 0.2f, 0});
    step(3);
    EXPECT_EQ(focused(), "") << "a button arriving long after the key does not take the focus";

    // The button goes out of view again before the second key; otherwise Up would focus it at once
    // and the pointer press would have no look-out to end.
    late.gameObject().transform().setLocalPosition({0, 1.5f, 0});
    step();
    key(Key::Up);
    tap(0.3f, -0.6f);
    late.gameObject().transform().setLocalPosition({0, 0.2f, 0});
    step(3);
    EXPECT_EQ(focused(), "") << "the pointer took over: the keys' look-out ends";
}

TEST_F(KeyboardFocusTest, APointerPressHidesTheFocus) {
    button("Play", {0, 0});
    step();
    key(Key::Down);
    ASSERT_EQ(focused(), "Play");
    tap(0.3f, 0.6f);
    EXPECT_EQ(focused(), "");
}

TEST_F(KeyboardFocusTest, SpaceIsATapOnNoButtonAndKeepsThePointerRules) {
    button("Centre", {0, 0});
    // A button under the screen's centre: the tap goes elsewhere, selects nothing, clicks nothing.
    step();
    // Something has to be selected first, or the check that the tap clears the selection would
    // pass without proving anything.
    platform::EventSystem::setSelectedGameObject(engine.find("Centre"));
    InputState::keyDown(Key::Space);
    step();
    EXPECT_EQ(clicks.size(), 0u);
    EXPECT_FALSE(platform::EventSystem::anySelected()) << "as a tap in the field, it clears the selection";
    // The key's touch lives through three frames: pressed in this one, Ended with the button up in
    // the next, and gone in the third, when the count is back to 0. Its position is one where the
    // hit test finds nothing, although a button sits at the centre.
    EXPECT_EQ(Input::touchCount(), 1);
    const Vec2 at = Input::getTouch(0).position;
    EXPECT_EQ(platform::EventSystem::hitTest(at), nullptr);
    EXPECT_TRUE(Input::getMouseButtonDown(0)) << "the game sees a press of the primary pointer";
    step();
    EXPECT_TRUE(Input::getMouseButtonUp(0)) << "released at the next frame, as a quick finger is";
    EXPECT_EQ(Input::getTouch(0).phase, platform::TouchPhase::Ended);
    step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(KeyboardFocusTest, TheGamepadsConfirmClicksTheFocusOrTapsWithoutOne) {
    button("Play", {0, 0.2f});
    step();
    InputState::keyDown(Key::Confirm);
    step();
    EXPECT_TRUE(Input::getMouseButtonDown(0)) << "no focus: a tap";
    EXPECT_TRUE(clicks.empty());
    // Lets the tap be released before the arrow key shows the focus, so the second Confirm starts
    // with no press left over.
    step();
    key(Key::Up);
    key(Key::Confirm);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    // Confirm does one thing or the other: when it clicks the focused button, the game must not
    // also see a pointer press.
    EXPECT_FALSE(Input::getMouseButtonDown(0));
}

TEST_F(KeyboardFocusTest, TheFocusedButtonShowsACyanRingOutsideItsEdges) {
    button("Play", {0, 0});  // 0.2 x 0.1 units: its right edge at x = 0.1
    step();
    // On this screen x = 0.1139 is 61.5 pixels from the centre, 7.5 beyond the button's edge at
    // 54. The later check at 40 / 1080 lies 20 pixels beyond the edge, where the background must
    // show again, so the ring is narrow.
    const float ring = 0.1f + 15.0f / 1080;  // the middle of the ring's band
    EXPECT_TRUE(testing_support::near(pixelAt({ring, 0}), platform::Color::black(), 0.1f)) << "no ring before focus";
    key(Key::Down);
    const auto cyan = pixelAt({ring, 0});
    EXPECT_LT(cyan.r, 0.4f);
    EXPECT_GT(cyan.g, 0.8f);
    EXPECT_GT(cyan.b, 0.9f);
    EXPECT_TRUE(testing_support::near(pixelAt({0, 0}), {0.2f, 0.4f, 0.9f, 1}, 0.05f)) << "the button itself is not covered";
    EXPECT_TRUE(testing_support::near(pixelAt({0.1f + 40.0f / 1080, 0}), platform::Color::black(), 0.1f));

    // A camera drawing into a picture (a photo of the screen) leaves the ring out.
    platform::Camera* camera = platform::Camera::main();
    // The photo has the screen's size, so the same world points land on the same pixels. It is
    // made active only to be read, and both the active texture and the camera's target are put
    // back afterwards.
    auto photo = platform::RenderTexture::create(kWidth, kHeight, 24);
    camera->setTargetTexture(photo);
    camera->render();
    platform::RenderTexture::setActive(photo);
    const auto inPhoto = pixelAt({ring, 0});
    const auto buttonInPhoto = pixelAt({0, 0});
    platform::RenderTexture::setActive(nullptr);
    camera->setTargetTexture(nullptr);
    EXPECT_TRUE(testing_support::near(inPhoto, platform::Color::black(), 0.1f));
    EXPECT_TRUE(testing_support::near(buttonInPhoto, {0.2f, 0.4f, 0.9f, 1}, 0.05f)) << "the photo has the button";
}

TEST_F(KeyboardFocusTest, TheRingFollowsARoundButtonsPicture) {
    // A disc 0.2 units across, drawn from a 216-pixel picture.
    constexpr int kSide = 216;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (std::hypot(x + 0.5f - kSide / 2.f, y + 0.5f - kSide / 2.f) <= kSide / 2.f) {
                auto* p = &rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
                p[0] = 50, p[1] = 100, p[2] = 230, p[3] = 255;
            }
    auto& round = button("Round", {0, 0});
    auto& image = *round.gameObject().getComponent<platform::Image>();
    image.setColor(platform::Color::white());
    image.setSprite(platform::Sprite::fromTexture(platform::Texture::fromPixels(kSide, kSide, std::move(rgba))));
    // Replaces the helper's 0.2 by 0.1, which would squash the disc into an ellipse and put the
    // points checked below off the ring.
    image.rectTransform().setSizeDelta({0.2f, 0.2f});
    key(Key::Down);
    ASSERT_EQ(focused(), "Round");
    const float ring = 0.1f + 15.0f / 1080;  // from the centre to the middle of the band
    // The diagonals tell a round ring from a rectangular one: at 45 degrees the point is about
    // (0.081, 0.081), inside the button's square, where a ring along the rectangle would draw
    // nothing.
    for (const float degrees : {0.f, 45.f, 90.f, 135.f, 270.f}) {
        const float a = degrees * 3.14159265f / 180;
        const auto on = pixelAt({ring * std::cos(a), ring * std::sin(a)});
        EXPECT_GT(on.g, 0.8f) << degrees;
        EXPECT_GT(on.b, 0.9f) << degrees;
        EXPECT_LT(on.r, 0.4f) << degrees;
    }
    // Where a rectangle's corner would be, nothing.
    EXPECT_TRUE(testing_support::near(pixelAt({ring, ring}), platform::Color::black(), 0.1f));
    EXPECT_TRUE(testing_support::near(pixelAt({-ring, -ring}), platform::Color::black(), 0.1f));
}

}  // namespace
