/*
 * Checks pictures held as pixels in memory: written to PNG and decoded again, filled from the
 * drawn screen, and left alone when there is no renderer. Rows count from the bottom in a
 * Texture2D but from the top in a decoded file, so the expected positions differ between the two.
 */
#include "platform/render.h"

#include <gtest/gtest.h>

#include "platform/image_codec.h"
#include "render/render_fixture.h"

namespace {

using platform::Color;
using platform::Texture2D;

TEST(Texture2DPixels, PngRoundTripKeepsEveryPixelAndTheOrientation) {
    auto t = Texture2D::create(3, 2);
    t->setPixel(0, 0, {1, 0, 0, 1});       // bottom-left
    t->setPixel(2, 1, {0, 0, 1, 0.5f});    // top-right
    const auto png = t->encodeToPNG();
    // A PNG begins with an eight-byte signature whose second byte is 'P'; the assertion also keeps
    // the index below in range.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    testing_support::TempFolder dir;
    ASSERT_TRUE(t->writePng(dir.file("shot.png")));
    const auto decoded = platform::decodeImageFile(dir.file("shot.png"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    // Files are stored top row first: the bottom-left pixel is on the second row.
    EXPECT_EQ(decoded->rgba[(1 * 3 + 0) * 4 + 0], 255);
    EXPECT_EQ(decoded->rgba[(0 * 3 + 2) * 4 + 2], 255);
    // Opacity 0.5 is 127.5 of 255, stored rounded up to 128.
    EXPECT_EQ(decoded->rgba[(0 * 3 + 2) * 4 + 3], 128);
    EXPECT_EQ(t->getPixel(5, 5), Color::clear());
}

TEST(Texture2DPixels, WritingIntoAMissingFolderFailsWithoutThrowing) {
    platform::setLogQuiet(true);
    auto t = Texture2D::create(2, 2);
    // EXPECT rather than ASSERT matters here: a failed ASSERT would return before the log is
    // switched back on.
    EXPECT_FALSE(t->writePng("/nonexistent-folder-for-quillmoor/x.png"));
    platform::setLogQuiet(false);
}

class ScreenReadBack : public testing_support::RenderFixture {};

TEST_F(ScreenReadBack, ReadsTheRectangleAskedForIntoItsPlace) {
    addCamera();
    addSprite("top", {0, 1, 0, 1}, {1, 0.5f}, {0.5f, 0}, {0, 0.4f});  // y from 0.4 to 0.9 of 1
    step();
    // The screenshot's square: W × W starting at y = H/2 − W/2.
    auto t = Texture2D::create(kWidth, kWidth);
    // The square starts at y = 100 − 50 = 50. Its row 95 is screen row 145, inside the sprite's
    // rows 140 to 190; its row 5 is screen row 55, below the sprite.
    t->readPixels({0, kHeight / 2.0f - kWidth / 2.0f, kWidth, kWidth}, 0, 0);
    EXPECT_TRUE(testing_support::near(t->getPixel(50, 5), Color::black()));
    EXPECT_TRUE(testing_support::near(t->getPixel(50, 95), {0, 1, 0, 1}));
    // A part outside the screen stays as it was.
    auto partial = Texture2D::create(10, 10);
    partial->fill({1, 1, 1, 1});
    // Columns 0 to 4 fall left of the screen and keep their white; column 7 takes screen column 2,
    // which is black.
    partial->readPixels({-5, 0, 10, 10}, 0, 0);
    EXPECT_EQ(partial->getPixel(2, 2), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(testing_support::near(partial->getPixel(7, 2), Color::black()));
}

TEST_F(ScreenReadBack, CaptureWritesTheFrameAsPng) {
    addCamera({1, 0, 0, 1});
    step();
    ASSERT_TRUE(host->capture(data.file("frame.png")));
    const auto decoded = platform::decodeImageFile(data.file("frame.png"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, kWidth);
    EXPECT_EQ(decoded->height, kHeight);
    EXPECT_EQ(decoded->rgba[0], 255);
    EXPECT_EQ(decoded->rgba[1], 0);
}

TEST(Texture2DWithoutRenderer, ReadingTheScreenKeepsThePixelsWithoutAWarning) {
    // Clears what was recorded earlier, so that the check for no warnings covers this test's reads
    // alone.
    platform::Trace::clearRecorded();
    platform::Trace::setRecording(true);
    platform::setLogQuiet(true);
    auto t = Texture2D::create(4, 4);
    t->fill({0, 0, 1, 1});
    t->readPixels({0, 0, 4, 4}, 0, 0);
    t->readPixels({0, 0, 4, 4}, 0, 0);
    EXPECT_EQ(t->getPixel(1, 1), (Color{0, 0, 1, 1}));
    EXPECT_TRUE(platform::Trace::recorded("warning").empty());  // headless game runs have no renderer
    platform::setLogQuiet(false);
    platform::Trace::setRecording(false);
}

}  // namespace
