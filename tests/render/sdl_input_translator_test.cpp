#include "platform/sdl/sdl_input_translator.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/sdl/sdl_letterbox.h"

namespace {

using platform::Input;
using platform::InputState;
using platform::SdlInputTranslator;
using platform::TouchPhase;

struct Translator : ::testing::Test {
    void SetUp() override { InputState::reset(); }
    void TearDown() override { InputState::reset(); }

    SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // A 1080 × 1920 screen shown in a 540 × 960 window: one window point is two pixels.
    SdlInputTranslator input{1080, 1920};
};

TEST(Letterbox, KeepsTheAspectWithBarsOnTheLongSide) {
    const SDL_Rect wide = platform::letterboxRect(1920, 1080, 1080, 1920);
    EXPECT_EQ(wide.h, 1080);
    EXPECT_EQ(wide.w, 608);
    EXPECT_EQ(wide.x, (1920 - 608) / 2);
    EXPECT_EQ(wide.y, 0);
    const SDL_Rect tall = platform::letterboxRect(540, 1200, 1080, 1920);
    EXPECT_EQ(tall.w, 540);
    EXPECT_EQ(tall.h, 960);
    EXPECT_EQ(tall.y, 120);
}

TEST_F(Translator, WindowPointsMapThroughTheLetterboxToScreenPixelsFromTheBottom) {
    const auto p = input.toScreen(270, 480, 540, 960);
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 960);
    const auto corner = input.toScreen(0, 960, 540, 960);
    EXPECT_FLOAT_EQ(corner.y, 0);
    // A wider window: bars left and right.
    const auto barred = input.toScreen(960, 0, 1920, 1080);
    EXPECT_NEAR(barred.x, 540, 1);
    EXPECT_FLOAT_EQ(barred.y, 1920);
}

TEST_F(Translator, LeftMouseIsAOneFingerTouch) {
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 1080 / 4, 1920 / 4), nullptr);  // no window: window = screen size
    InputState::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.y, 1920 - 480);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    input.handle(mouse(SDL_MOUSEMOTION, 300, 500), nullptr);
    InputState::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 300, 500), nullptr);
    InputState::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    // Mouse events that SDL makes from touches are not a second pointer.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), nullptr);
    InputState::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Translator, FingersGetSmallIdsAndFocusLossCancelsThem) {
    input.handle(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), nullptr);
    input.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f), nullptr);
    InputState::beginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::getTouch(1).position.x, 270);
    EXPECT_FLOAT_EQ(Input::getTouch(1).position.y, 480);
    InputState::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    input.handle(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), nullptr);
    input.cancelAll();
    InputState::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Canceled);
}

TEST_F(Translator, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        input.handle(e, nullptr);
        InputState::beginFrame();
        EXPECT_TRUE(Input::getKeyDown(platform::Key::Escape));
        InputState::beginFrame();
        EXPECT_FALSE(Input::getKeyDown(platform::Key::Escape));
    }
}

}  // namespace
