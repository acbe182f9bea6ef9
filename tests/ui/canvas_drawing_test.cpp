/*
 * Checks what canvases put on the screen by drawing frames and reading pixels back. The fixture's
 * helpers build canvases with plain coloured images under them; the tests overlap shapes of
 * different sizes, step a frame and sample points where a known shape should be on top. The last
 * two tests need no engine: they ask the text rasterizer for its font file and compare the sizes
 * of the pictures it makes.
 */
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/sdl_text_rasterizer.h"
#include "render/render_fixture.h"

namespace {

using platform::Color;
using testing_support::near;

class CanvasDrawing : public testing_support::RenderFixture {
protected:
    platform::Canvas& canvas(const std::string& layer = "UI", int order = 0) {
        auto& c = engine.createObject("Canvas " + layer).addComponent<platform::Canvas>();
        c.setSortingLayerName(layer);
        c.setSortingOrder(order);
        return c;
    }
    platform::Image& image(platform::Canvas& in, Color color, platform::Vec2 size, platform::Vec2 at = {0, 0}) {
        auto& o = engine.createObject("Image", &in.gameObject());
        o.transform().setLocalPosition({at.x, at.y, 0});
        auto& i = o.addComponent<platform::Image>();
        i.setColor(color);
        i.rectTransform().setSizeDelta(size);
        return i;
    }
    // How many pixels of the screen square around a world point are not the background.
    int inked(platform::Vec2 centre, int half, Color background = Color::black()) {
        const auto s = platform::Camera::main()->worldToScreenPoint({centre.x, centre.y, 0});
        auto t = platform::Texture2D::create(2 * half, 2 * half);
        // Copies a square of 2 * half pixels a side around the point, 20 by 20 for a half of 10.
        // The loose tolerance below keeps faint blending at the edges from counting as ink.
        t->readPixels({s.x - half, s.y - half, 2.0f * half, 2.0f * half}, 0, 0);
        int n = 0;
        for (int y = 0; y < 2 * half; ++y)
            for (int x = 0; x < 2 * half; ++x)
                if (!near(t->getPixel(x, y), background, 40.0f / 255)) ++n;
        return n;
    }
};

TEST_F(CanvasDrawing, OverlayCanvasesDrawAboveTheSceneInTheirOwnOrder) {
    addCamera();
    auto& sprite = addSprite("scene", {1, 0, 0, 1}, {0.6f, 0.6f});
    sprite.setSortingLayerName("AvantPlan1");
    // An order of 1000 would put the sprite above both canvases if they were sorted by order
    // together.
    sprite.setSortingOrder(1000);
    auto& low = canvas("Default", 0);
    auto& high = canvas("Default", 1);
    // The higher canvas gets its image first, so green on top can't come from the order of
    // creation.
    image(high, {0, 1, 0, 1}, {0.2f, 0.2f});
    image(low, {0, 0, 1, 1}, {0.4f, 0.4f});
    step();
    // The squares reach 0.1, 0.2 and 0.3 from the centre, so x = 0, 0.15 and 0.25 fall on green,
    // blue and red.
    EXPECT_TRUE(near(pixelAt({0, 0}), {0, 1, 0, 1}));
    EXPECT_TRUE(near(pixelAt({0.15f, 0}), {0, 0, 1, 1}));
    EXPECT_TRUE(near(pixelAt({0.25f, 0}), {1, 0, 0, 1}));
    high.setEnabled(false);
    step();
    EXPECT_TRUE(near(pixelAt({0, 0}), {0, 0, 1, 1}));
}

TEST_F(CanvasDrawing, WorldCanvasesSortAmongTheSprites) {
    addCamera();
    auto& behind = addSprite("behind", {1, 0, 0, 1}, {0.6f, 0.6f});
    behind.setSortingLayerName("ZombieBack");
    auto& front = addSprite("front", {0, 0, 1, 1}, {0.2f, 0.2f});
    front.setSortingLayerName("HeadFront");
    auto& world = canvas("Head", 0);
    // Without overlay the canvas takes its place by sorting layer, here between ZombieBack and
    // HeadFront.
    world.setOverlay(false);
    world.transform().setLocalPosition({0.1f, 0, 0});  // stays where it is put
    image(world, {0, 1, 0, 1}, {0.3f, 0.3f});
    step();
    EXPECT_TRUE(near(pixelAt({0, 0}), {0, 0, 1, 1}));
    // The green square spans -0.05 to 0.25. Had the canvas moved to the camera, it would end at
    // 0.15 and this point would be red.
    EXPECT_TRUE(near(pixelAt({0.2f, 0}), {0, 1, 0, 1}));
    EXPECT_TRUE(near(pixelAt({-0.2f, 0}), {1, 0, 0, 1}));
}

TEST_F(CanvasDrawing, ImagesTintWithTheirButtonAndFadeWithTheirOpacity) {
    addCamera();
    auto& ui = canvas();
    auto& panel = image(ui, {1, 1, 1, 0.5f}, {0.3f, 0.3f}, {-0.25f, 0});
    auto& locked = image(ui, {1, 1, 1, 1}, {0.3f, 0.3f}, {0.25f, 0});
    auto& b = locked.gameObject().addComponent<platform::Button>();
    b.setInteractable(false);
    b.setDisabledColor({0.5f, 0.5f, 0.5f, 1});
    step();
    // The same grey is reached in two ways: white at half opacity over the black background, and
    // opaque white multiplied by the button's disabled colour.
    EXPECT_TRUE(near(pixelAt({-0.25f, 0}), {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(near(pixelAt({0.25f, 0}), {0.5f, 0.5f, 0.5f, 1}));
    panel.setEnabled(false);
    step();
    EXPECT_TRUE(near(pixelAt({-0.25f, 0}), Color::black()));
}

TEST_F(CanvasDrawing, RawImageShowsAPictureReadBackFromTheScreen) {
    addCamera();
    // Two pixels stretched over a width of 0.8 cover 0.4 each, so their middles lie at x = -0.2
    // and 0.2.
    auto photo = platform::Texture2D::create(2, 1);
    photo->setPixel(0, 0, {1, 0, 0, 1});
    photo->setPixel(1, 0, {0, 0, 1, 1});
    photo->apply();
    auto& ui = canvas();
    auto& raw = engine.createObject("Photo", &ui.gameObject()).addComponent<platform::RawImage>();
    raw.setTexture(photo);
    raw.rectTransform().setSizeDelta({0.8f, 0.4f});
    step();
    EXPECT_TRUE(near(pixelAt({-0.2f, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(near(pixelAt({0.2f, 0}), {0, 0, 1, 1}));
    photo->setPixel(0, 0, {0, 1, 0, 1});
    photo->apply();  // new pixels reach the screen
    step();
    EXPECT_TRUE(near(pixelAt({-0.2f, 0}), {0, 1, 0, 1}));
}

TEST_F(CanvasDrawing, TextDrawsItsLinesInItsColourAlignedInItsRectangle) {
    addCamera();
    auto& ui = canvas();
    auto& o = engine.createObject("Score", &ui.gameObject());
    auto& text = o.addComponent<platform::Text>();
    text.rectTransform().setSizeDelta({1, 0.6f});
    text.setFontSize(300);  // reference pixels: about 28 screen pixels here
    text.setText("88");
    text.setColor({1, 0, 0, 1});
    text.setAlignment(platform::TextAnchor::MiddleLeft);
    step();
    // The rectangle reaches 0.5 to each side, so these two squares lie near its ends and only the
    // aligned side should hold ink.
    const int left = inked({-0.3f, 0}, 10);
    const int right = inked({0.3f, 0}, 10);
    EXPECT_GT(left, 20);
    EXPECT_EQ(right, 0);

    const auto revision = text.revision();
    text.setColor({0, 1, 0, 1});  // a new colour does not change what is laid out
    EXPECT_EQ(text.revision(), revision);
    text.setAlignment(platform::TextAnchor::MiddleRight);
    // The revision grows with a change of layout, so anything that keeps drawn text can tell when
    // to make it anew.
    EXPECT_GT(text.revision(), revision);
    step();
    EXPECT_EQ(inked({-0.3f, 0}, 10), 0);
    EXPECT_GT(inked({0.3f, 0}, 10), 20);

    // Two lines stand taller than one.
    text.setAlignment(platform::TextAnchor::MiddleCenter);
    text.setText("8\n8");
    step();
    // Two lines leave their gap near the centre, so there is more ink above and below it than in
    // the middle.
    EXPECT_GT(inked({0, 0.2f}, 10) + inked({0, -0.2f}, 10), inked({0, 0}, 10));
}

TEST(TextFace, TheGameFaceComesFromLeagueSpartan) {
    const std::string file = platform::SdlTextRasterizer::fontFile("Bold");
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(file.find("LeagueSpartan-Bold"), std::string::npos) << file;
}

TEST(TextRaster, OutlineWidensThePictureAndLinesStack) {
    platform::SdlTextRasterizer raster;
    ASSERT_TRUE(raster.ready());
    platform::TextStyle style;
    style.pixelSize = 40;
    const auto plain = raster.rasterize("Go", style);
    style.outlinePixels = 3;
    const auto outlined = raster.rasterize("Go", style);
    const auto twoLines = raster.rasterize("Go\nGo", style);
    ASSERT_TRUE(plain && outlined && twoLines);
    // An outline of 3 pixels is added on both sides, hence 6 more in width.
    EXPECT_EQ(outlined->width(), plain->width() + 6);
    // Measured against the outlined single line, because the two-line picture has the outline too.
    EXPECT_GT(twoLines->height(), outlined->height() * 3 / 2);
    // Empty text gives no picture at all, so callers must expect null.
    EXPECT_EQ(raster.rasterize("", style), nullptr);
}

}  // namespace
