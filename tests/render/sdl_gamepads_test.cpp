/*
 * Checks how stick positions become single key presses and which game key each controller button
 * gives. Both functions are called directly with plain values, so no controller has to be
 * connected.
 */
#include "platform/sdl/sdl_gamepads.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The left stick steps the focus once per push past its dead zone, like a d-pad press.
TEST(SdlGamepadsTest, TheLeftStickStepsOncePerPushAndAgainOnlyAfterComingBack) {
    using platform::Key;
    using platform::SdlGamepads;
    struct Move {
        int value;
        std::optional<Key> key;
    };
    // The moves run in order and build on each other: 15000 is too far out to allow a new step,
    // 2000 is near enough to rest. Going from 24000 straight to -30000 steps at once, so the
    // opposite side needs no stop in between.
    const std::vector<Move> horizontal = {
        {5000, std::nullopt},   {25000, Key::Right},     {32767, std::nullopt},  // held out: one step
        {15000, std::nullopt},  {26000, std::nullopt},   // not back at rest: no new step
        {2000, std::nullopt},   {24000, Key::Right},     // back at rest, pushed again
        {-30000, Key::Left},    {-31000, std::nullopt},  {0, std::nullopt},
    };
    // Carries the stick's state from one call to the next; the caller owns it, and zero means at
    // rest.
    int held = 0;
    for (std::size_t i = 0; i < horizontal.size(); ++i)
        EXPECT_EQ(SdlGamepads::stickStep(held, true, horizontal[i].value), horizontal[i].key) << "move " << i;
    // Each vertical case starts from rest, independent of the moves before it.
    held = 0;
    EXPECT_EQ(SdlGamepads::stickStep(held, false, 30000), Key::Down) << "SDL's y axis points down";
    held = 0;
    EXPECT_EQ(SdlGamepads::stickStep(held, false, -30000), Key::Up);
}

TEST(SdlGamepadsTest, ButtonsGiveTheGameKeys) {
    using platform::Key;
    using platform::SdlGamepads;
    EXPECT_EQ(SdlGamepads::gameKey(SDL_CONTROLLER_BUTTON_A), Key::Confirm);
    EXPECT_EQ(SdlGamepads::gameKey(SDL_CONTROLLER_BUTTON_B), Key::Escape);
    EXPECT_EQ(SdlGamepads::gameKey(SDL_CONTROLLER_BUTTON_START), Key::Escape) << "Start pauses and resumes";
    EXPECT_EQ(SdlGamepads::gameKey(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Key::Left);
    EXPECT_EQ(SdlGamepads::gameKey(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Key::Right);
    EXPECT_EQ(SdlGamepads::gameKey(SDL_CONTROLLER_BUTTON_DPAD_UP), Key::Up);
    EXPECT_EQ(SdlGamepads::gameKey(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Key::Down);
    // A button with no game key gives nothing, not some default key.
    EXPECT_EQ(SdlGamepads::gameKey(SDL_CONTROLLER_BUTTON_X), std::nullopt);
}

}  // namespace
