// Screen fitting: the interface factor by screen width in inches, the carousel's factor by shape,
// and the pieces that follow them.
#include "menu/scale_script.h"

#include <gtest/gtest.h>

#include "menu/bandeau_preview_script.h"
#include "menu/carousel_script.h"
#include "menu/scale_comme_carousel_script.h"
#include "menu/scaler_script.h"
#include "platform/input.h"
#include "platform/render.h"
#include "support/engine_fixture.h"

namespace {

// Two tables of cases check the sizing calculations directly, without a scene, and a fixture test
// then builds a camera, a carousel and three dependent objects to see the results applied after
// one frame. The screen size is shared by all of them, so a test that changes it sets it back.
struct WidthCase {
    float inches;
    float factor;
};

class ScaleFactor : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ScaleFactor, FallsFromOneAtTheReferenceWidthToAHalfAndPhonesAndHugeScreensGetOne) {
    EXPECT_NEAR(ScaleScript::factorFor(GetParam().inches), GetParam().factor, 1e-4f);
}

// Between the two limits the factor drops by 0.3 / 4.3 for each inch above 2.35. At 4.0 inches
// that is 1.65 inches over, giving about 0.885, and at 9.5 inches about 0.501. The values 9.5 and
// 9.6 lie on either side of the jump back to 1.
INSTANTIATE_TEST_SUITE_P(Widths, ScaleFactor,
                         ::testing::Values(WidthCase{2.0f, 1}, WidthCase{2.35f, 1}, WidthCase{4.0f, 1 - 1.65f * 0.3f / 4.3f},
                                           WidthCase{9.5f, 1 - 7.15f * 0.3f / 4.3f}, WidthCase{9.6f, 1},
                                           WidthCase{20.0f, 1}));

struct ShapeCase {
    int width, height;
    float scale;
};

class CarouselFit : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CarouselFit, IsOneOnA4By3PortraitScreenAndGrowsWithTheHeight) {
    // The fit takes no arguments and reads the global screen size, so the size must be set first.
    platform::Screen::setSize(GetParam().width, GetParam().height);
    EXPECT_NEAR(CarouselScript::screenFit(), GetParam().scale, 1e-3f);
    platform::Screen::setSize(1080, 1920);
}

// The expected values follow 1 + (height / width - 4/3) / 2. For 1080 by 1920 the ratio is 1.7778,
// which is 0.4444 above 4/3, so the scale is 1.2222.
INSTANTIATE_TEST_SUITE_P(Shapes, CarouselFit,
                         ::testing::Values(ShapeCase{1536, 2048, 1.0f}, ShapeCase{1080, 1920, 1.2222f},
                                           ShapeCase{1080, 2400, 1.4444f}, ShapeCase{1000, 2000, 1.3333f}));

class FittingTest : public testing_support::EngineFixture {};

TEST_F(FittingTest, TheStretchersAndTheBannerFollowTheCameraAndTheCarousel) {
    platform::GameObject* stretched = nullptr;
    platform::GameObject* hundredths = nullptr;
    platform::GameObject* banner = nullptr;
    engine.buildDeferred([&] {
        auto& cam = engine.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<platform::Camera>().setOrthographicSize(0.9f);
        auto& carousel = engine.createObject("Carousel");
        carousel.transform().setLocalPosition({0, -0.2f, 0});
        auto& script = carousel.addComponent<CarouselScript>();
        stretched = &engine.createObject("Fond");
        stretched->addComponent<ScalerScript>();
        hundredths = &engine.createObject("Cadre");
        hundredths->addComponent<ScaleCommeCarouselScript>();
        banner = &engine.createObject("BandeauPreview");
        banner->transform().setLocalPosition({0.1f, 0.7f, 3});
        // The banner needs its carousel reference before the first step, because its height is
        // worked out from that object.
        banner->addComponent<BandeauPreviewScript>().carousel = &script;
    });
    step();
    const float s = CarouselScript::screenFit();
    // The orthographic size is half the visible height, so 0.9 becomes a stretch of 1.8.
    EXPECT_EQ(stretched->transform().localScale().y, 1.8f);
    EXPECT_NEAR(hundredths->transform().localScale().x, 100 * s, 1e-3f);
    const auto p = banner->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.1f);
    // The banner's own height of 0.7 is replaced by one measured from the carousel at -0.2. With a
    // fit of 1.2222 it would be about 0.411. Its x stays at 0.1, while its depth goes from 3 to 0.
    EXPECT_NEAR(p.y, -0.2f + s * 0.5f, 1e-5f);
    EXPECT_EQ(p.z, 0);
}

}  // namespace
