/*
 * Checks how a RectTransform turns its size, pivot, rotation and scale into a region of the world,
 * and how an Image shares, or sizes, the one on its object.
 */
#include "platform/ui.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

using platform::RectTransform;
using platform::Vec2;

struct Rectangles : ::testing::Test {
    void TearDown() override { engine.destroyAll(); }
    platform::Engine engine;
};

TEST_F(Rectangles, ContainmentFollowsPivotTurnAndScale) {
    auto& o = engine.createObject("Banner");
    o.transform().setLocalPosition({0.2f, 0.1f, 0});
    // With the pivot at the middle of the left edge, the banner covers x 0.2 to 0.6 and y 0.05 to
    // 0.15.
    auto& r = o.addComponent<RectTransform>(Vec2{0.4f, 0.1f}, Vec2{0, 0.5f});
    EXPECT_TRUE(r.containsWorldPoint({0.55f, 0.1f}));
    EXPECT_FALSE(r.containsWorldPoint({0.15f, 0.1f}));  // left of the pivot: outside
    // The turn is about the pivot, so it now covers x 0.15 to 0.25 and y 0.1 to 0.5.
    o.transform().setLocalRotation(90);
    EXPECT_TRUE(r.containsWorldPoint({0.2f, 0.45f}));
    EXPECT_FALSE(r.containsWorldPoint({0.55f, 0.1f}));
    o.transform().setLocalScale({1, 0, 1});  // rolled up flat
    // The point lies on the flattened line itself, yet a rectangle without area contains nothing;
    // its four corners can still be asked for.
    EXPECT_FALSE(r.containsWorldPoint({0.2f, 0.3f}));
    const auto corners = r.worldCorners();
    ASSERT_EQ(corners.size(), 4u);
}

TEST_F(Rectangles, ALayoutsOwnRectangleIsTheOneUsed) {
    auto& o = engine.createObject("Card");
    auto& image = o.addComponent<platform::Image>();
    auto& own = o.addComponent<RectTransform>(Vec2{0.3f, 0.5f});
    EXPECT_EQ(&image.rectTransform(), &own);
    EXPECT_EQ(o.getComponents<RectTransform>().size(), 1u);
}

TEST_F(Rectangles, AnImageWithoutOneTakesItsSpritesSize) {
    auto& o = engine.createObject("Coin");
    auto& image = o.addComponent<platform::Image>();
    image.setSprite(platform::Sprite::fromTexture(platform::Texture::solid(108, 216, platform::Color::white())));
    EXPECT_NEAR(image.rectTransform().sizeDelta().x, 0.1f, 1e-6f);
    EXPECT_NEAR(image.rectTransform().sizeDelta().y, 0.2f, 1e-6f);
    // A different size first, so that setNativeSize has something to restore.
    image.rectTransform().setSizeDelta({1, 1});
    image.setNativeSize();
    EXPECT_NEAR(image.rectTransform().sizeDelta().y, 0.2f, 1e-6f);
}

}  // namespace
