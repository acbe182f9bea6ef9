// The pause panel's background: the white flash of a lost run, the coin shower's backdrop and the
// pause look it returns to.
#include "flow/pause_fond_script.h"

#include <gtest/gtest.h>

#include "game_over/game_over_fixture.h"
#include "platform/ui.h"

namespace {

// Takes the pause panel's background through its two uses, the white flash of a lost run and the
// backdrop of a coin shower, and checks its colour, its alpha and the frame on which the panel
// hides. The helpers look the panel up through game() at each call, so a test must open the scene
// before it uses them.
class PauseFondTest : public testing_support::GameOverFixture {
protected:
    PauseFondScript& fond() { return *game().canvasPause->child(0)->getComponent<PauseFondScript>(); }
    platform::GameObject& pausePanel() { return *game().canvasPause; }
    // The image is null until the panel has shown or activationGift() has run, so read the colour
    // only after one of these.
    platform::Color colour() { return fond().image->color(); }

    // Frames until the pause panel hides (or -1 after `max`).
    int framesUntilHidden(int max = 100) {
        for (int i = 1; i <= max; ++i) {
            step();
            if (!pausePanel().activeSelf()) return i;
        }
        return -1;
    }
};

TEST_F(PauseFondTest, ALostRunFlashesWhiteForAboutTwentyNineFramesThenHidesThePanel) {
    openGameScene("nofill");
    loseRun(3, 0, 50);
    EXPECT_TRUE(pausePanel().activeSelf());
    EXPECT_EQ(fond().state, 10);
    EXPECT_EQ(colour(), (platform::Color{1, 1, 1, 1}));
    EXPECT_FALSE(fond().pauseSprite->activeSelf());
    step();
    EXPECT_NEAR(fond().getAlpha(), 1 - 0.035f, 1e-5f);
    // One frame has already passed above, so 28 more make 29: at 0.035 a frame, an alpha of 1
    // lasts 1 / 0.035 = 28.6 frames.
    EXPECT_NEAR(framesUntilHidden(), 28, 1);
    EXPECT_EQ(colour(), (platform::Color{1, 1, 1, 0}));
}

TEST_F(PauseFondTest, TheBackgroundCoversTheScreensHeight) {
    openGameScene("nofill");
    loseRun(3, 0, 50);
    const auto scale = fond().transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 1);
    EXPECT_NEAR(scale.y, 2 * 0.5f * 1920 / 1080, 1e-4f);
}

TEST_F(PauseFondTest, AfterACoinShowerThePanelIsReadyForAPause) {
    openGameScene("nofill");
    fond().activationGift();
    EXPECT_TRUE(pausePanel().activeSelf());
    EXPECT_FALSE(fond().pauseSprite->activeSelf());
    EXPECT_EQ(colour(), (platform::Color{0, 0, 0, 0}));
    step(14);
    EXPECT_LT(fond().getAlpha(), 0.75f);
    step();
    EXPECT_FLOAT_EQ(fond().getAlpha(), 0.75f) << "15 frames to fade in";
    step(30);
    EXPECT_FLOAT_EQ(fond().getAlpha(), 0.75f) << "held until the shower ends";

    fond().finGift();
    EXPECT_NEAR(framesUntilHidden(), 15, 1);
    EXPECT_EQ(fond().state, 0);
    EXPECT_TRUE(fond().pauseSprite->activeSelf());
    EXPECT_EQ(colour(), (platform::Color{0, 0, 0, 178 / 255.0f}));

    // The shower held 0.75, but a pause needs 178 / 255, about 0.698; five frames later it must
    // not have begun to fade.
    game().lancementPartie();
    game().gestionPause();
    EXPECT_EQ(game().gameState, 3);
    EXPECT_TRUE(pausePanel().activeSelf());
    step(5);
    EXPECT_EQ(colour(), (platform::Color{0, 0, 0, 178 / 255.0f}));
    EXPECT_TRUE(fond().pauseSprite->activeSelf());
}

TEST_F(PauseFondTest, AGiftBackdropStartedBeforeThePanelEverShowedStillFades) {
    openGameScene("nofill");
    // Guards the premise: with the image already set, the test would not show that
    // activationGift() can obtain it.
    ASSERT_EQ(fond().image, nullptr) << "the panel never showed yet";
    fond().activationGift();
    ASSERT_NE(fond().image, nullptr);
    step(15);
    EXPECT_FLOAT_EQ(fond().getAlpha(), 0.75f);
}

}  // namespace
