// The renderer's copies of pictures from files leave video memory after ten idle seconds of the
// engine's frames, also headless, where frames are drawn only for captures and the photo; pictures
// drawn at half their size or less are kept as smaller copies; what an opaque backdrop hides is not
// drawn, and nothing else is left out.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render_backend.h"
#include "platform/sdl/sdl_renderer.h"
#include "render/render_fixture.h"

namespace {

namespace fs = std::filesystem;

class TextureCacheTest : public testing_support::RenderFixture {
protected:
    void TearDown() override {
        RenderFixture::TearDown();
        fs::remove_all(folder_);
    }

    // A sprite whose picture comes from a PNG file, as the game's pictures do: `pixels` square,
    // `ppu` of them a world unit (the screen shows 100 pixels a unit).
    platform::SpriteRenderer& addFilePicture(platform::Color color = {0, 1, 0, 1}, int pixels = 20, float ppu = 10.0f,
                                             const std::string& name = "green") {
        fs::create_directories(folder_);
        auto picture = platform::Texture2D::create(pixels, pixels);
        picture->fill(color);
        const std::string path = (folder_ / (name + ".png")).string();
        EXPECT_TRUE(picture->writePng(path));
        auto& o = engine.createObject(name);
        return o.addComponent<platform::SpriteRenderer>(platform::Sprite::fromTexture(
            platform::Texture::fromFile(path, pixels, pixels), {0.5f, 0.5f}, ppu, name));
    }

    platform::SdlTextureCache& cache() {
        return static_cast<platform::SdlRenderer*>(platform::RenderBackend::current())->textures();
    }

    fs::path folder_ = fs::temp_directory_path() / ("quillmoor-texture-cache-" + std::to_string(::getpid()));
};

TEST_F(TextureCacheTest, AFilePictureDrawnOnceLeavesAfterTenIdleSecondsWithoutDrawing) {
    addCamera();
    auto& sprite = addFilePicture();
    step();
    EXPECT_TRUE(testing_support::near(pixelAt({0, 0}), {0, 1, 0, 1}));  // drawn: now in the cache
    const std::size_t drawn = cache().size();
    ASSERT_GT(drawn, 0u);

    sprite.setEnabled(false);
    step(540);  // nine seconds: still kept for a quick return
    EXPECT_EQ(cache().size(), drawn);
    step(180);  // past ten idle seconds, no frame drawn in between
    EXPECT_LT(cache().size(), drawn);
}

TEST_F(TextureCacheTest, APictureDrawnAtHalfItsSizeIsKeptHalvedAndMadeAgainWhenDrawnLarger) {
    addCamera();
    // 40 pixels over 0.2 units: 20 screen pixels, drawn at half its size.
    auto& sprite = addFilePicture({1, 0, 0, 1}, 40, 200.0f, "red");
    step();
    EXPECT_TRUE(testing_support::near(pixelAt({0, 0}), {1, 0, 0, 1}));
    const auto texture = sprite.sprite().texture();
    auto copy = cache().picture(texture, 0.5f);
    EXPECT_FLOAT_EQ(copy.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(copy.scaleY, 0.5f);
    EXPECT_TRUE(copy.opaque);

    sprite.transform().setLocalScale({2, 2, 1});  // now drawn at its full size
    step();
    EXPECT_TRUE(testing_support::near(pixelAt({0.15f, 0.15f}), {1, 0, 0, 1}));
    copy = cache().picture(texture, 0.5f);  // the larger copy stays for smaller draws too
    EXPECT_FLOAT_EQ(copy.scaleX, 1.0f);
}

TEST_F(TextureCacheTest, AnOpaqueBackdropOverTheWholeViewHidesWhatLiesUnderIt) {
    addCamera({0, 0, 1, 1});
    auto& under = addFilePicture({1, 0, 0, 1}, 20, 10.0f, "under");
    under.setSortingOrder(-2);
    auto& backdrop = addFilePicture({0, 1, 0, 1}, 30, 10.0f, "backdrop");  // 3 units: more than the view
    backdrop.setSortingOrder(-1);
    addSprite("front", {1, 1, 0, 1}, {0.2f, 0.2f}, {0.5f, 0.5f}, {0.3f, 0.6f});
    for (int frame = 0; frame < 2; ++frame) {  // drawn once with everything, then from the backdrop on
        step();
        EXPECT_TRUE(testing_support::near(pixelAt({0, 0}), {0, 1, 0, 1}));
        EXPECT_TRUE(testing_support::near(pixelAt({-0.48f, -0.98f}), {0, 1, 0, 1}));  // no clear at the corners
        EXPECT_TRUE(testing_support::near(pixelAt({0.3f, 0.6f}), {1, 1, 0, 1}));    // what lies above is drawn
    }
}

// A figure in a corner of a big transparent picture, as animation frames are: the texture keeps
// the figure alone, and it is drawn where it was, flipped or turned with its sprite.
struct FigureCase {
    const char* name;
    bool flipX, flipY;
    float turn;
    platform::Vec2 figure;  // where it shows (the picture's bottom-left quarter when unturned)
};

class TrimmedFigureTest : public TextureCacheTest, public testing::WithParamInterface<FigureCase> {};

TEST_P(TrimmedFigureTest, IsDrawnWhereItWasAndKeptAlone) {
    const FigureCase& c = GetParam();
    addCamera();
    fs::create_directories(folder_);
    auto pixels = platform::Texture2D::create(40, 40);  // one unit: 40 picture pixels over 100 screen ones
    pixels->fill({0, 0, 0, 0});
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) pixels->setPixel(x, y, {1, 0, 0, 1});  // y up: bottom-left
    const std::string path = (folder_ / "figure.png").string();
    ASSERT_TRUE(pixels->writePng(path));
    auto& o = engine.createObject("figure");
    auto& sprite = o.addComponent<platform::SpriteRenderer>(
        platform::Sprite::fromTexture(platform::Texture::fromFile(path, 40, 40), {0.5f, 0.5f}, 40.0f, "figure"));
    sprite.setFlipX(c.flipX);
    sprite.setFlipY(c.flipY);
    o.transform().setLocalRotation(c.turn);
    step();
    EXPECT_TRUE(testing_support::near(pixelAt(c.figure), {1, 0, 0, 1})) << c.name;
    for (const platform::Vec2 elsewhere : {platform::Vec2{-c.figure.x, c.figure.y}, platform::Vec2{c.figure.x, -c.figure.y},
                                           platform::Vec2{0, 0}})
        EXPECT_TRUE(testing_support::near(pixelAt(elsewhere), {0, 0, 0, 1})) << c.name;
    // Its edge where it was (world x -0.4 unflipped), give or take the filtering's blur.
    const float sx = c.flipX != (c.turn != 0) ? -1.0f : 1.0f, sy = c.flipY != (c.turn != 0) ? -1.0f : 1.0f;
    EXPECT_TRUE(testing_support::near(pixelAt({sx * -0.38f, sy * -0.3f}), {1, 0, 0, 1})) << c.name;
    EXPECT_TRUE(testing_support::near(pixelAt({sx * -0.42f, sy * -0.3f}), {0, 0, 0, 1})) << c.name;
    EXPECT_LT(cache().bytes(), std::size_t{40 * 40 * 4} / 4) << "the transparent rest is not kept";
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimmedFigureTest,
                         testing::Values(FigureCase{"AsMade", false, false, 0, {-0.3f, -0.3f}},
                                         FigureCase{"FlippedAcross", true, false, 0, {0.3f, -0.3f}},
                                         FigureCase{"FlippedUpsideDown", false, true, 0, {-0.3f, 0.3f}},
                                         FigureCase{"HalfTurned", false, false, 180, {0.3f, 0.3f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NotACover {
    const char* name;
    platform::Color color;  // the backdrop's picture
    float alpha;            // its renderer's opacity
    float turn;             // degrees
    float size;             // world units (the view is 1 × 2)
};

class BackdropThatHidesNothingTest : public TextureCacheTest, public testing::WithParamInterface<NotACover> {};

TEST_P(BackdropThatHidesNothingTest, WhatLiesUnderItStillShows) {
    const NotACover& c = GetParam();
    addCamera({0, 0, 1, 1});
    auto& under = addFilePicture({1, 0, 0, 1}, 40, 10.0f, "under");  // 4 units: under every point of the view
    under.setSortingOrder(-2);
    auto& backdrop = addFilePicture(c.color, static_cast<int>(c.size * 10), 10.0f, "backdrop");
    backdrop.setSortingOrder(-1);
    backdrop.setAlpha(c.alpha);
    backdrop.transform().setLocalRotation(c.turn);
    for (int frame = 0; frame < 2; ++frame) {
        step();
        const platform::Color corner = pixelAt({0.49f, -0.99f});
        EXPECT_GT(corner.r, 0.2f) << c.name << ", frame " << frame;  // the red under it shows
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BackdropThatHidesNothingTest,
                         testing::Values(NotACover{"see-through picture", {0, 1, 0, 0.5f}, 1, 0, 3},
                                         NotACover{"faded renderer", {0, 1, 0, 1}, 0.5f, 0, 3},
                                         NotACover{"turned", {0, 1, 0, 1}, 1, 30, 2},
                                         NotACover{"smaller than the view", {0, 1, 0, 1}, 1, 0, 1.5f}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ' || ch == '-') ch = '_';
                             return n;
                         });

}  // namespace
