/*
 * Feeds hand-built SDL events to the translator and reads the outcome through Input, as game code
 * would; the letterbox arithmetic is also checked by itself. Handled events show up in Input after
 * the next InputState::beginFrame, so the tests alternate between the two calls. The input state
 * is shared by all tests and is reset before and after each one that uses the fixture.
 */
#include "platform/sdl/sdl_input_translator.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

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

    // SDL_Event is a union, so the position and `which` must go into the member that fits the
    // type: motion for moves, button for presses and releases.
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
    // SDL gives finger positions as fractions of the window from its top left, not in points. The
    // touch device is the same for all fingers, so the finger id alone tells them apart.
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
    // The full height of 1080 allows a width of 1080 * 1080 / 1920 = 607.5, rounded to 608.
    EXPECT_EQ(wide.w, 608);
    EXPECT_EQ(wide.x, (1920 - 608) / 2);
    EXPECT_EQ(wide.y, 0);
    const SDL_Rect tall = platform::letterboxRect(540, 1200, 1080, 1920);
    EXPECT_EQ(tall.w, 540);
    EXPECT_EQ(tall.h, 960);
    // The width fits exactly and needs 960 of the 1200 rows; the other 240 are split into two bars
    // of 120.
    EXPECT_EQ(tall.y, 120);
}

TEST_F(Translator, WindowPointsMapThroughTheLetterboxToScreenPixelsFromTheBottom) {
    // The window's centre, doubled to pixels: x is 270 * 2 = 540, y is (960 - 480) * 2 = 960
    // counted from the bottom.
    const auto p = input.toScreen(270, 480, 540, 960);
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 960);
    const auto corner = input.toScreen(0, 960, 540, 960);
    EXPECT_FLOAT_EQ(corner.y, 0);
    // A wider window: bars left and right.
    const auto barred = input.toScreen(960, 0, 1920, 1080);
    // 960 is the middle of the window and so of the picture between the bars; the picture's width
    // is rounded to whole points, hence the tolerance.
    EXPECT_NEAR(barred.x, 540, 1);
    EXPECT_FLOAT_EQ(barred.y, 1920);
}

TEST_F(Translator, LeftMouseIsAOneFingerTouch) {
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 1080 / 4, 1920 / 4), nullptr);  // no window: window = screen size
    InputState::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    // The press lies 480 below the top, which is 1440 from the bottom.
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
    // Zero covers two things: the touch that ended last frame is gone, and the press marked as
    // coming from a touch started no new one.
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Translator, FingersGetSmallIdsAndFocusLossCancelsThem) {
    // SDL's ids can be any number; the game sees 0 and 1, in the order the fingers went down.
    input.handle(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), nullptr);
    input.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f), nullptr);
    InputState::beginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    // 0.25 * 1080 = 270 across, and (1 - 0.75) * 1920 = 480 up from the bottom.
    EXPECT_FLOAT_EQ(Input::getTouch(1).position.x, 270);
    EXPECT_FLOAT_EQ(Input::getTouch(1).position.y, 480);
    InputState::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    // One finger lifts before the cancel within the same frame: it keeps its normal end, and the
    // cancel reaches just the finger still down.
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
        // No key-up event is sent, yet the press is gone: getKeyDown holds for one frame only.
        InputState::beginFrame();
        EXPECT_FALSE(Input::getKeyDown(platform::Key::Escape));
    }
}

}  // namespace

namespace {

// The keyboard's game keys; a held arrow repeats (walking on through the buttons), the others act once.
TEST_F(Translator, SpaceEnterAndTheArrowsAreTheGameKeysAndOnlyArrowsRepeat) {
    using platform::Key;
    // The flag says whether a repeat event counts as a new press.
    const std::vector<std::tuple<SDL_Keycode, Key, bool>> keys = {
        {SDLK_SPACE, Key::Space, false}, {SDLK_RETURN, Key::Enter, false}, {SDLK_KP_ENTER, Key::Enter, false},
        {SDLK_LEFT, Key::Left, true},    {SDLK_RIGHT, Key::Right, true},   {SDLK_UP, Key::Up, true},
        {SDLK_DOWN, Key::Down, true},    {SDLK_ESCAPE, Key::Escape, false},
    };
    for (const auto& [sym, key, repeats] : keys) {
        for (const bool repeat : {false, true}) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = sym;
            e.key.repeat = repeat ? 1 : 0;
            input.handle(e, nullptr);
            InputState::beginFrame();
            // A first press must always register, a repeat only where the flag allows it: held
            // Left gives true, held Space false.
            EXPECT_EQ(Input::getKeyDown(key), !repeat || repeats) << SDL_GetKeyName(sym) << (repeat ? " held" : "");
            InputState::beginFrame();
            EXPECT_FALSE(Input::getKeyDown(key));
        }
    }
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_a;
    input.handle(other, nullptr);
    InputState::beginFrame();
    // An unmapped key must not land on any game key, so the whole range of keys is tried.
    for (int k = 0; k < platform::kKeyCount; ++k) EXPECT_FALSE(Input::getKeyDown(static_cast<Key>(k))) << k;
}

}  // namespace
