// The wait overlay: shown and hidden on request, its blocker scaled over any screen.
#include "flow/canvas_wait_script.h"

#include <gtest/gtest.h>

#include "game_over/game_over_fixture.h"
#include "scenes/popup_layout.h"

namespace {

// Drives the scene's wait overlay through its static instance, from hidden to shown and back, then
// adds a second overlay beside it.
class CanvasWaitTest : public testing_support::GameOverFixture {};

TEST_F(CanvasWaitTest, ActiveAndCoupeShowAndHideTheBlockerAndTheWheel) {
    openGameScene("nofill");
    auto* wait = CanvasWaitScript::instance;
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->button->transform().localScale(), (platform::Vec3{1000, 1000, 1}));
    EXPECT_FALSE(wait->IsActive());
    wait->Active();
    EXPECT_TRUE(wait->IsActive());
    EXPECT_TRUE(wait->loadingWheel->activeSelf());
    // The angle is read once the wheel shows and compared ten frames later, so the check depends
    // on no particular speed or direction.
    const float before = wait->loadingWheel->transform().localRotation();
    step(10);
    EXPECT_NE(wait->loadingWheel->transform().localRotation(), before) << "the wheel turns";
    wait->Coupe();
    EXPECT_FALSE(wait->IsActive());
    EXPECT_FALSE(wait->loadingWheel->activeSelf());
}

TEST_F(CanvasWaitTest, OnePerScene) {
    openGameScene("nofill");
    auto* first = CanvasWaitScript::instance;
    // The second overlay gets two frames to start up, and even then the static instance must still
    // point to the first.
    scenes::addWaitOverlay(engine);
    step(2);
    EXPECT_EQ(CanvasWaitScript::instance, first);
}

}  // namespace
