// Pictures asked for ahead are decoded on a worker and handed to the renderer once; a window's
// renderer puts them into video memory in bands before their first draw.
#include "platform/picture_preloader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/render_backend.h"
#include "platform/sdl/sdl_renderer.h"
#include "render/render_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::PicturePreloader;

// PNG files of flat colours in a scratch folder, as textures loaded from files.
class PictureFiles {
public:
    explicit PictureFiles(const std::string& tag)
        : folder_(fs::temp_directory_path() / ("quillmoor-preload-" + tag + "-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~PictureFiles() { fs::remove_all(folder_); }

    std::shared_ptr<platform::Texture> picture(const std::string& name, int w, int h, platform::Color top,
                                               platform::Color bottom) {
        auto pixels = platform::Texture2D::create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels->setPixel(x, y, y < h / 2 ? bottom : top);  // y up
        const std::string path = (folder_ / (name + ".png")).string();
        EXPECT_TRUE(pixels->writePng(path));
        return platform::Texture::fromFile(path, w, h);
    }

    std::shared_ptr<platform::Texture> broken(const std::string& name) {
        const std::string path = (folder_ / (name + ".png")).string();
        std::ofstream(path) << "not a picture";
        return platform::Texture::fromFile(path, 8, 8);
    }

private:
    fs::path folder_;
};

// RGBA of the pixel at column x, row y (top row first).
platform::Color rgbaAt(const platform::DecodedImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f, image.rgba[i + 3] / 255.0f};
}

constexpr platform::Color kRed{1, 0, 0, 1};
constexpr platform::Color kBlue{0, 0, 1, 1};

class PicturePreloaderTest : public ::testing::Test {
protected:
    void SetUp() override { preloader.setEnabled(true); }

    PictureFiles files{"worker"};
    PicturePreloader preloader;
};

TEST_F(PicturePreloaderTest, PicturesAreDecodedAtTheSizeTheWindowDrawsThem) {
    auto texture = files.picture("half", 8, 6, kRed, kBlue);
    preloader.setHalvings(1);  // a 540-wide window
    preloader.request(texture);
    auto image = preloader.take(*texture);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->halvings, 1);
    EXPECT_TRUE(image->opaque);
    EXPECT_TRUE(testing_support::near(rgbaAt(*image, 0, 0), kRed));
    EXPECT_TRUE(testing_support::near(rgbaAt(*image, 3, 2), kBlue));
}

TEST_F(PicturePreloaderTest, ARequestedPictureIsDecodedOnceWithItsPixels) {
    auto texture = files.picture("a", 6, 4, kRed, kBlue);
    preloader.request(texture);
    preloader.request(texture);  // asked twice, decoded once
    auto image = preloader.take(*texture);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 6);
    EXPECT_EQ(image->height, 4);
    EXPECT_TRUE(testing_support::near(rgbaAt(*image, 0, 0), kRed));   // top row
    EXPECT_TRUE(testing_support::near(rgbaAt(*image, 5, 3), kBlue));  // bottom row
    EXPECT_FALSE(preloader.take(*texture)) << "handed over once only";
    EXPECT_FALSE(preloader.takeReady());
}

TEST_F(PicturePreloaderTest, ReadyPicturesComeInTheOrderAskedAndSkipUnreadableOnes) {
    auto broken = files.broken("broken");
    auto first = files.picture("first", 2, 2, kRed, kRed);
    auto second = files.picture("second", 3, 3, kBlue, kBlue);
    for (const auto& t : {broken, first, second}) preloader.request(t);
    std::vector<platform::PreloadedPicture> ready;
    for (int i = 0; i < 2000 && ready.size() < 2; ++i) {
        if (auto picture = preloader.takeReady()) ready.push_back(std::move(*picture));
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker is still at it
    }
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(ready[0].texture, first);
    EXPECT_EQ(ready[0].image.width, 2);
    EXPECT_EQ(ready[1].texture, second);
    EXPECT_FALSE(preloader.takeReady());
    EXPECT_FALSE(preloader.take(*broken)) << "its own load says why when it is drawn";
}

TEST_F(PicturePreloaderTest, APictureTheRendererHoldsIsNotDecodedAgainUntilItLetsItGo) {
    auto texture = files.picture("held", 2, 2, kRed, kRed);
    preloader.handedOver(texture->id());
    preloader.request(texture);
    EXPECT_FALSE(preloader.take(*texture));
    std::vector<std::uint64_t> held;
    preloader.takeHeldRequests(held);
    EXPECT_EQ(held, std::vector<std::uint64_t>{texture->id()}) << "asked for again: the renderer keeps it longer";
    preloader.takeHeldRequests(held);
    EXPECT_EQ(held.size(), 1u) << "each request told once";
    preloader.forget(texture->id());
    preloader.request(texture);
    EXPECT_TRUE(preloader.take(*texture));
}

TEST_F(PicturePreloaderTest, TheWorkerStaysAFewMegabytesAheadOfWhatIsTaken) {
    constexpr std::size_t kPictureBytes = 1024 * 1024 * 4;
    std::vector<std::shared_ptr<platform::Texture>> textures;
    for (int i = 0; i < 5; ++i) textures.push_back(files.picture("big" + std::to_string(i), 1024, 1024, kRed, kBlue));
    for (const auto& t : textures) preloader.request(t);
    for (int i = 0; i < 3000 && preloader.readyBytes() < PicturePreloader::kReadyBytesAhead; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // time for more, were it not held back
    EXPECT_GE(preloader.readyBytes(), PicturePreloader::kReadyBytesAhead);
    EXPECT_LT(preloader.readyBytes(), PicturePreloader::kReadyBytesAhead + kPictureBytes);

    std::vector<std::uint64_t> taken;
    for (int i = 0; i < 5000 && taken.size() < textures.size(); ++i) {
        if (auto ready = preloader.takeReady()) taken.push_back(ready->texture->id());
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(taken.size(), textures.size()) << "taking makes room for the rest";
    for (std::size_t i = 0; i < textures.size(); ++i) EXPECT_EQ(taken[i], textures[i]->id());
    EXPECT_EQ(preloader.readyBytes(), 0u);
}

TEST_F(PicturePreloaderTest, OffItIgnoresRequestsAndNeverWaits) {
    auto texture = files.picture("off", 2, 2, kRed, kRed);
    auto pixels = platform::Texture2D::create(2, 2);
    preloader.setEnabled(false);
    preloader.request(texture);
    EXPECT_FALSE(preloader.take(*texture));
    EXPECT_FALSE(preloader.takeReady());
    preloader.setEnabled(true);
    preloader.request(pixels);  // pixels of its own: nothing to decode
    EXPECT_FALSE(preloader.take(*pixels));
}

TEST_F(PicturePreloaderTest, ManyRequestsWhileTakingFromTheMainThread) {
    std::vector<std::shared_ptr<platform::Texture>> textures;
    for (int i = 0; i < 24; ++i) textures.push_back(files.picture("many" + std::to_string(i), 16, 16, kRed, kBlue));
    int got = 0;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        preloader.request(textures[i]);
        if (i % 3 == 2 && preloader.take(*textures[i - 1])) ++got;  // drawn before its turn, or under way
        while (preloader.takeReady()) ++got;
    }
    for (const auto& t : textures)
        if (preloader.take(*t)) ++got;
    while (preloader.takeReady()) ++got;
    EXPECT_EQ(got, 24);
}

// The window's renderer with the preloader on: what was asked for goes into video memory before it
// is drawn, in bands, and a picture drawn before its last band is whole.
class PicturePreloaderUploadTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        PicturePreloader::instance().setEnabled(true);
    }
    void TearDown() override {
        PicturePreloader::instance().setEnabled(false);
        RenderFixture::TearDown();
    }
    platform::SdlTextureCache& cache() {
        return static_cast<platform::SdlRenderer*>(platform::RenderBackend::current())->textures();
    }

    PictureFiles files{"upload"};
};

TEST_F(PicturePreloaderUploadTest, APictureAskedForIsInVideoMemoryBeforeItsFirstDraw) {
    addCamera();
    auto texture = files.picture("big", 1000, 4000, kRed, kBlue);  // made, then two bands
    PicturePreloader::instance().request(texture);
    const std::size_t before = cache().size();
    int frames = 0;
    for (int i = 0; i < 2000 && cache().size() == before; ++i) {
        cache().uploadAhead();
        if (cache().uploading()) ++frames;
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker is still decoding
    }
    EXPECT_EQ(cache().size(), before + 1);
    EXPECT_GE(frames, 2) << "made in one frame, filled in the next ones";
}

TEST_F(PicturePreloaderUploadTest, APictureDrawnBeforeItsLastBandIsDrawnWhole) {
    addCamera();
    auto texture = files.picture("tall", 1000, 2000, kRed, kBlue);
    PicturePreloader::instance().request(texture);
    // Ready once the worker is done: wait for it without taking it.
    for (int i = 0; i < 2000 && !cache().uploading(); ++i) {
        cache().uploadAhead();  // once decoded, the first band only: the rest waits for later frames
        if (!cache().uploading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(cache().uploading());
    auto& o = engine.createObject("picture");
    o.addComponent<platform::SpriteRenderer>(platform::Sprite::fromTexture(texture, {0.5f, 0.5f}, 1000.0f, "tall"));
    step();
    EXPECT_TRUE(testing_support::near(pixelAt({0, 0.5f}), kRed));
    EXPECT_TRUE(testing_support::near(pixelAt({0, -0.5f}), kBlue)) << "the bottom band was still to go";
}

TEST_F(PicturePreloaderUploadTest, APictureAskedForAgainWhileHeldStaysPastTheIdleTime) {
    addCamera();
    auto texture = files.picture("again", 20, 20, kRed, kRed);
    auto& o = engine.createObject("picture");
    auto& sprite = o.addComponent<platform::SpriteRenderer>(
        platform::Sprite::fromTexture(texture, {0.5f, 0.5f}, 10.0f, "again"));
    step();
    EXPECT_TRUE(testing_support::near(pixelAt({0, 0}), kRed));  // drawn: held by the renderer
    const std::size_t drawn = cache().size();
    sprite.setEnabled(false);
    PicturePreloader::instance().request(texture);  // wanted again soon (clouds before a stage change)
    cache().uploadAhead();
    step(720);  // twelve idle seconds
    EXPECT_EQ(cache().size(), drawn);
}

// A stage change loads the scene again: what the old scene held for later goes half a second into
// the new one, unless the new scene asks for it again or draws it.
TEST_F(PicturePreloaderUploadTest, ANewSceneLetsGoWhatTheOldOneHeldUnlessItAsksOrDraws) {
    auto leftBehind = files.picture("left", 20, 20, kRed, kRed);
    auto askedAgain = files.picture("asked", 20, 20, kRed, kRed);
    auto drawnAgain = files.picture("drawn", 20, 20, kRed, kRed);
    const auto inVideoMemory = [&](const auto& texture) { return cache().knownOpaque(*texture); };
    for (const auto& t : {leftBehind, askedAgain, drawnAgain}) PicturePreloader::instance().request(t);
    for (int i = 0; i < 2000 && !(inVideoMemory(leftBehind) && inVideoMemory(askedAgain) && inVideoMemory(drawnAgain));
         ++i) {
        cache().uploadAhead();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(inVideoMemory(leftBehind) && inVideoMemory(askedAgain) && inVideoMemory(drawnAgain));
    step(120);  // the old scene: held, none drawn yet

    engine.registerScene("NextStage", [&](platform::Engine& e) {
        addCamera();
        PicturePreloader::instance().request(askedAgain);
        e.createObject("picture").addComponent<platform::SpriteRenderer>(
            platform::Sprite::fromTexture(drawnAgain, {0.5f, 0.5f}, 10.0f, "drawn"));
    });
    engine.loadSceneNow("NextStage");
    cache().uploadAhead();  // a window's next frame: the request renews the hold
    EXPECT_TRUE(testing_support::near(pixelAt({0, 0}), kRed));
    step(20);
    EXPECT_TRUE(inVideoMemory(leftBehind)) << "a third of a second in: the old scene's pictures are still there";
    step(12);
    EXPECT_FALSE(inVideoMemory(leftBehind)) << "half a second in: they are gone";
    EXPECT_TRUE(inVideoMemory(askedAgain));
    EXPECT_TRUE(inVideoMemory(drawnAgain));
    step(900);  // fifteen seconds on: the hold asked for again lasts
    EXPECT_TRUE(inVideoMemory(askedAgain));
}

// A stage ending: what was asked for ahead and not shown goes a few frames on; what is asked for
// again straight after, and what is showing, stay.
TEST_F(PicturePreloaderUploadTest, PicturesAskedForAndNotShownGoWhenNoLongerWanted) {
    addCamera();
    auto notShown = files.picture("unshown", 20, 20, kRed, kRed);
    auto askedAgain = files.picture("again", 20, 20, kRed, kRed);
    auto shown = files.picture("shown", 20, 20, kBlue, kBlue);
    const auto inVideoMemory = [&](const auto& texture) { return cache().knownOpaque(*texture); };
    for (const auto& t : {notShown, askedAgain, shown}) PicturePreloader::instance().request(t);
    for (int i = 0; i < 2000 && !(inVideoMemory(notShown) && inVideoMemory(askedAgain) && inVideoMemory(shown)); ++i) {
        cache().uploadAhead();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(inVideoMemory(notShown) && inVideoMemory(askedAgain) && inVideoMemory(shown));
    engine.createObject("picture").addComponent<platform::SpriteRenderer>(
        platform::Sprite::fromTexture(shown, {0.5f, 0.5f}, 10.0f, "shown"));
    step(90);
    EXPECT_TRUE(testing_support::near(pixelAt({0, 0}), kBlue));  // drawn

    platform::releasePicturesAskedFor();
    PicturePreloader::instance().request(askedAgain);
    cache().uploadAhead();  // a window's next frame: the request renews the hold
    step(10);
    EXPECT_FALSE(inVideoMemory(notShown));
    EXPECT_TRUE(inVideoMemory(askedAgain));
    EXPECT_TRUE(inVideoMemory(shown));
    step(720);  // twelve seconds on: the renewed hold lasts
    EXPECT_TRUE(inVideoMemory(askedAgain));
}

}  // namespace
