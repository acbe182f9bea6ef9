// A window's renderer keeps a picture of the screen only while the window shows it scaled: drawn
// straight into a window of the screen's size, it holds none.
#include "platform/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include "platform/render_backend.h"
#include "render/render_fixture.h"

namespace {

struct ScreenCase {
    const char* name;
    int width, height;  // the screen's; the offscreen window is 64×64
    bool drawnIntoWindow;
};

class ScreenPictureTest : public testing_support::RenderFixture,
                          public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenPictureTest, HeldOnlyWhenTheWindowShowsItScaled) {
    const ScreenCase& c = GetParam();
    auto* headless = static_cast<platform::SdlRenderer*>(platform::RenderBackend::current());
    addCamera();
    {
        platform::SdlRenderer window(engine, headless->sdl(), c.width, c.height, true);
        ASSERT_TRUE(window.ok());
        window.renderFrame();
        EXPECT_EQ(window.drawsToWindow(), c.drawnIntoWindow);
        EXPECT_EQ(window.screenTexture() == nullptr, c.drawnIntoWindow);
    }
    platform::RenderBackend::setCurrent(headless);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenPictureTest,
                         testing::Values(ScreenCase{"WindowSized", 64, 64, true},
                                         ScreenCase{"Letterboxed", 32, 64, false},
                                         ScreenCase{"LargerThanTheWindow", 128, 128, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
