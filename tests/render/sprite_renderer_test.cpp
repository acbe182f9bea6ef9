/*
 * Draws plain coloured sprites through the render fixture and checks the colour at chosen world
 * points: which sprite is in front, how colours combine, and where turned, mirrored or hidden
 * sprites show. Each drawing test adds a camera and sprites, changes their settings, runs step()
 * and then samples with pixelAt(). The last two tests do without the fixture: one reads sizes and
 * the list of renderers from a bare engine, the other checks the static table of sorting layers.
 */
#include "platform/render.h"

#include <gtest/gtest.h>

#include "render/render_fixture.h"

namespace {

using platform::Color;
using platform::SpriteRenderer;
using platform::Vec2;
using testing_support::near;

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};

class SpriteDrawing : public testing_support::RenderFixture {};

// The orders are set against the layers, -50 in front and 100 behind, so a sort that compared the
// order first would show blue.
TEST_F(SpriteDrawing, SortingLayerBeatsOrderInLayer) {
    addCamera();
    auto& front = addSprite("front", kRed, {0.4f, 0.4f});
    front.setSortingLayerName("Head");
    front.setSortingOrder(-50);
    auto& back = addSprite("back", kBlue, {0.4f, 0.4f});
    back.setSortingLayerName("Default");
    back.setSortingOrder(100);
    step();
    EXPECT_TRUE(near(pixelAt({0, 0}), kRed));

    // The game's declared order decides which layer is in front.
    platform::SortingLayers::setOrder({"Head", "Default"});
    // Only the table has changed, not the sprites, so blue here means a new order also reaches
    // renderers whose layer was named before it.
    step();
    EXPECT_TRUE(near(pixelAt({0, 0}), kBlue));
}

TEST_F(SpriteDrawing, OrderInLayerBeatsCreationThenCreationDecides) {
    addCamera();
    auto& first = addSprite("first", kGreen, {0.4f, 0.4f});
    first.setSortingOrder(1);
    addSprite("second", kRed, {0.4f, 0.4f});  // order 0, created later
    step();
    EXPECT_TRUE(near(pixelAt({0, 0}), kGreen));

    first.setSortingOrder(0);  // same layer and order: the later one is in front
    step();
    EXPECT_TRUE(near(pixelAt({0, 0}), kRed));
}

TEST_F(SpriteDrawing, OpacityBlendsAndTintMultiplies) {
    addCamera();
    addSprite("ground", kRed, {0.4f, 0.4f}, {0.5f, 0.5f}, {-0.25f, 0});
    // Half-opaque blue over red: 0.5 × blue + 0.5 × red = (0.5, 0, 0.5).
    auto& veil = addSprite("veil", kBlue, {0.4f, 0.4f}, {0.5f, 0.5f}, {-0.25f, 0});
    veil.setAlpha(0.5f);
    auto& tinted = addSprite("tinted", kWhite, {0.4f, 0.4f}, {0.5f, 0.5f}, {0.25f, 0});
    tinted.setColor({1, 0.5f, 0, 1});
    // The tint multiplies channel by channel: (0.5, 1, 1) × (1, 0.5, 1) = (0.5, 0.5, 1). A tint
    // that replaced the colour would leave red at 1.
    auto& faded = addSprite("faded", Color{0.5f, 1, 1, 1}, {0.2f, 0.2f}, {0.5f, 0.5f}, {0.25f, 0.5f});
    faded.setColor({1, 0.5f, 1, 1});
    step();
    EXPECT_TRUE(near(pixelAt({-0.25f, 0}), {0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(near(pixelAt({0.25f, 0}), {1, 0.5f, 0, 1}));
    EXPECT_TRUE(near(pixelAt({0.25f, 0.5f}), {0.5f, 0.5f, 1, 1}));
}

TEST_F(SpriteDrawing, RotationAndNegativeScaleTurnAboutThePivot) {
    addCamera();
    // A bar 0.6 long and 0.1 thick, pivot at its left end.
    auto& turned = addSprite("turned", kRed, {0.6f, 0.1f}, {0, 0.5f}, {0, 0.3f});
    turned.transform().setLocalRotation(90);
    auto& mirrored = addSprite("mirrored", kGreen, {0.4f, 0.1f}, {0, 0.5f}, {0, -0.5f});
    mirrored.transform().setLocalScale({-1, 1, 1});
    step();
    // Turned a quarter counter-clockwise: the bar goes up from its pivot, not right.
    EXPECT_TRUE(near(pixelAt({0, 0.8f}), kRed));
    // An unturned bar would cover x 0 to 0.6 at this height.
    EXPECT_TRUE(near(pixelAt({0.3f, 0.3f}), Color::black()));
    // Mirrored in x: the bar goes left from its pivot.
    EXPECT_TRUE(near(pixelAt({-0.3f, -0.5f}), kGreen));
    EXPECT_TRUE(near(pixelAt({0.2f, -0.5f}), Color::black()));
    // The bounds the game reads follow the same turn and mirror.
    const auto b = turned.bounds();
    EXPECT_NEAR(b.y, 0.3f, 1e-4f);
    EXPECT_NEAR(b.h, 0.6f, 1e-4f);
    // The bar spans x -0.4 to 0, and x is its left edge even when mirrored; the pivot stays at 0.
    EXPECT_NEAR(mirrored.bounds().x, -0.4f, 1e-4f);
}

TEST_F(SpriteDrawing, HiddenRenderersAndObjectsAreNotDrawn) {
    addCamera();
    auto& a = addSprite("a", kRed, {0.2f, 0.2f}, {0.5f, 0.5f}, {-0.25f, 0});
    auto& b = addSprite("b", kRed, {0.2f, 0.2f}, {0.5f, 0.5f}, {0.25f, 0});
    a.setEnabled(false);
    // Two separate ways to hide: a has its renderer switched off, b keeps its renderer enabled on
    // an inactive object.
    b.gameObject().setActive(false);
    step();
    EXPECT_TRUE(near(pixelAt({-0.25f, 0}), Color::black()));
    EXPECT_TRUE(near(pixelAt({0.25f, 0}), Color::black()));
    EXPECT_FALSE(a.isVisible());
}

TEST(SpriteRendererData, SizeFollowsTheWorldScaleAndWorksWithoutARenderer) {
    platform::Engine engine;
    auto texture = platform::Texture::solid(216, 108, Color::white());  // 0.2 × 0.1 at 1080 ppu
    auto& parent = engine.createObject("parent");
    parent.transform().setLocalScale({2, 2, 1});
    auto& o = engine.createObject("sprite", &parent);
    o.transform().setLocalScale({-1, 0.5f, 1});
    auto& sr = o.addComponent<SpriteRenderer>(platform::Sprite::fromTexture(texture));
    EXPECT_NEAR(sr.sprite().size().x, 0.2f, 1e-6f);
    // The scales multiply down the hierarchy and the sign is dropped: x 0.2 × |2 × -1| = 0.4, y
    // 0.1 × 2 × 0.5 = 0.1.
    EXPECT_NEAR(sr.size().x, 0.4f, 1e-6f);
    EXPECT_NEAR(sr.size().y, 0.1f, 1e-6f);
    EXPECT_EQ(SpriteRenderer::all().back(), &sr);
    engine.destroyAll();
    EXPECT_TRUE(SpriteRenderer::all().empty());
}

TEST(SortingLayersTable, UnknownLayersDrawAsDefaultAndTheOrderIsTheGames) {
    const auto& d = platform::SortingLayers::defaultOrder();
    EXPECT_EQ(d.front(), "Default");
    for (const char* name : {"ZombieBack", "ZombieFront", "Head", "HeadFront", "WeaponFront", "SangBouge",
                             "SangBougePas", "UI", "AvantPlan1"})
        EXPECT_TRUE(platform::SortingLayers::exists(name)) << name;
    platform::SortingLayers::setOrder({"Back", "Front"});
    // The list just set leaves "Default" out, yet it still comes first, so unknown layers have a
    // place to fall back to.
    EXPECT_EQ(platform::SortingLayers::order().front(), "Default");
    EXPECT_LT(platform::SortingLayers::indexOf("Back"), platform::SortingLayers::indexOf("Front"));
    EXPECT_EQ(platform::SortingLayers::indexOf("Nowhere"), platform::SortingLayers::indexOf("Default"));
    // The table outlives the test, so the default order is put back for whatever runs next in this
    // process.
    platform::SortingLayers::setOrder(d);
}

}  // namespace
