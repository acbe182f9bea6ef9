// The renderer's copies of pictures from files leave video memory after ten idle seconds of the
// engine's frames, also headless, where frames are drawn only for captures and the photo.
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

    // A sprite whose picture comes from a PNG file, as the game's pictures do.
    platform::SpriteRenderer& addFilePicture() {
        fs::create_directories(folder_);
        auto pixels = platform::Texture2D::create(20, 20);
        pixels->fill({0, 1, 0, 1});
        const std::string path = (folder_ / "green.png").string();
        EXPECT_TRUE(pixels->writePng(path));
        auto& o = engine.createObject("picture");
        return o.addComponent<platform::SpriteRenderer>(
            platform::Sprite::fromTexture(platform::Texture::fromFile(path, 20, 20), {0.5f, 0.5f}, 10.0f, "green"));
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

}  // namespace
