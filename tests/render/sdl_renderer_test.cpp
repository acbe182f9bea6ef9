// A window's renderer draws the screen at the size the window shows it: straight into the window
// when the screen fills it (no picture of the screen held), else into a picture of the letterboxed
// size; a read-back of the screen still gives the game's own size.
#include "platform/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include "platform/render_backend.h"
#include "render/render_fixture.h"

namespace {

struct ScreenCase {
    const char* name;
    int width, height;  // the screen's; the offscreen window is 64×64
    bool drawnIntoWindow;
    int drawnWidth, drawnHeight;
};

// A window's renderer on the fixture's hidden 64×64 window, the headless one current again after.
class WindowRendererTest : public testing_support::RenderFixture {
protected:
    void TearDown() override {
        platform::RenderBackend::setCurrent(headless_);
        RenderFixture::TearDown();
    }
    platform::SdlRenderer* headless_ = nullptr;
};

class ScreenPictureTest : public WindowRendererTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenPictureTest, IsDrawnAtTheSizeTheWindowShowsIt) {
    const ScreenCase& c = GetParam();
    headless_ = static_cast<platform::SdlRenderer*>(platform::RenderBackend::current());
    addCamera();
    platform::SdlRenderer window(engine, headless_->sdl(), c.width, c.height, true);
    ASSERT_TRUE(window.ok());
    window.renderFrame();
    EXPECT_EQ(window.drawsToWindow(), c.drawnIntoWindow);
    EXPECT_EQ(window.drawnWidth(), c.drawnWidth);
    EXPECT_EQ(window.drawnHeight(), c.drawnHeight);
    EXPECT_EQ(window.screenTexture() == nullptr, c.drawnIntoWindow);
    int w = 0, h = 0;
    if (SDL_Texture* screen = window.screenTexture()) SDL_QueryTexture(screen, nullptr, nullptr, &w, &h);
    if (!c.drawnIntoWindow) {
        EXPECT_EQ(w, c.drawnWidth);
        EXPECT_EQ(h, c.drawnHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenPictureTest,
                         testing::Values(ScreenCase{"WindowSized", 64, 64, true, 64, 64},
                                         ScreenCase{"LargerThanTheWindow", 128, 128, true, 64, 64},
                                         ScreenCase{"Letterboxed", 32, 64, false, 32, 64},
                                         ScreenCase{"LetterboxedAndLarger", 100, 200, false, 32, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture's screen (100×200) shown in the 64×64 window: drawn at 32×64, read back at 100×200.
TEST_F(WindowRendererTest, AReadBackOfAScreenDrawnSmallerHasTheGamesOwnSize) {
    headless_ = static_cast<platform::SdlRenderer*>(platform::RenderBackend::current());
    addCamera({0, 0, 1, 1});
    addSprite("left", {1, 0, 0, 1}, {0.5f, 2}, {1, 0.5f});  // the left half of the view red
    platform::SdlRenderer window(engine, headless_->sdl(), kWidth, kHeight, true);
    window.renderFrame();
    ASSERT_EQ(window.drawnWidth(), 32);
    EXPECT_TRUE(testing_support::near(screenPixel(10, 100), {1, 0, 0, 1}));
    EXPECT_TRUE(testing_support::near(screenPixel(48, 100), {1, 0, 0, 1}));
    EXPECT_TRUE(testing_support::near(screenPixel(52, 100), {0, 0, 1, 1}));
    EXPECT_TRUE(testing_support::near(screenPixel(90, 190), {0, 0, 1, 1}));
    int w = 0, h = 0;
    SDL_QueryTexture(window.screenTexture(), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 32) << "the window's own picture stays at its size";
}

}  // namespace
