#include "platform/sdl/sdl_text_rasterizer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba at(const platform::Texture& t, int x, int y) {
    const auto* p = &t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Red letters over a blue outline: every pixel is a mix of the two, never a third colour; the
// letters' middles are pure red and the outline's rim pure blue.
TEST(TextRaster, LettersBlendOverTheirOutlineInTheirOwnColours) {
    platform::SdlTextRasterizer raster;
    ASSERT_TRUE(raster.ready());
    platform::TextStyle style;
    style.pixelSize = 60;
    style.fill = {1, 0, 0, 1};
    style.outlinePixels = 4;
    style.outline = {0, 0, 1, 1};
    const auto picture = raster.rasterize("HO", style);
    ASSERT_TRUE(picture);
    int pureFill = 0, pureOutline = 0, blended = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            const Rgba p = at(*picture, x, y);
            if (p.a == 0) continue;
            ASSERT_EQ(p.g, 0) << x << "," << y;
            if (p.a != 255) continue;
            EXPECT_LE(std::abs(p.r + p.b - 255), 1) << x << "," << y;
            if (p.r == 255) ++pureFill;
            else if (p.b == 255) ++pureOutline;
            else ++blended;
        }
    EXPECT_GT(pureFill, 200);
    EXPECT_GT(pureOutline, 200);
    EXPECT_GT(blended, 10);  // the letters' smoothed edges over the outline
}

// The rasterizer closes its faces when too many sizes are open; a face opened again afterwards
// reads the same font and draws the same letters.
TEST(TextRaster, AFaceOpenedAgainAfterRoomIsMadeDrawsTheSame) {
    platform::SdlTextRasterizer raster;
    platform::TextStyle style;
    style.pixelSize = 40;
    style.outlinePixels = 2;
    const auto first = raster.rasterize("Go 42", style);
    ASSERT_TRUE(first);
    for (int px = 10; px < 70; ++px) {
        platform::TextStyle other = style;
        other.pixelSize = px + 100;
        ASSERT_TRUE(raster.rasterize("x", other));
    }
    const auto again = raster.rasterize("Go 42", style);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->width(), first->width());
    ASSERT_EQ(again->height(), first->height());
    EXPECT_EQ(again->pixels(), first->pixels());
}

}  // namespace

namespace {

// What the renderer tells without drawing, to know a text beyond the view stays beyond it: never
// smaller than the picture, the same size when no line wraps.
struct SizeCase {
    const char* text;
    int pixelSize, outline, wrapWidth;
    float lineSpacing;
};

class TextSizeAtMostTest : public testing::TestWithParam<SizeCase> {};

TEST_P(TextSizeAtMostTest, HoldsThePicture) {
    const SizeCase c = GetParam();
    platform::SdlTextRasterizer raster;
    platform::TextStyle style;
    style.pixelSize = c.pixelSize;
    style.outlinePixels = c.outline;
    style.wrapWidth = c.wrapWidth;
    style.lineSpacing = c.lineSpacing;
    const auto picture = raster.rasterize(c.text, style);
    const auto most = raster.sizeAtMost(c.text, style);
    ASSERT_TRUE(picture && most);
    EXPECT_LE(picture->width(), most->first);
    EXPECT_LE(picture->height(), most->second);
    if (c.wrapWidth == 0) {
        EXPECT_EQ(picture->width(), most->first);
        EXPECT_EQ(picture->height(), most->second);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextSizeAtMostTest,
                         testing::Values(SizeCase{"ACHIEVEMENT UNLOCKED", 15, 2, 0, 1},
                                         SizeCase{"WARMED UP", 22, 3, 0, 1}, SizeCase{"12 345", 75, 4, 0, 1},
                                         SizeCase{"Two\nlines, wider", 40, 0, 0, 1.4f},
                                         SizeCase{"a long line that wraps at the width", 30, 3, 120, 1},
                                         SizeCase{"Ça déménage, à l'œil", 36, 2, 0, 1}));

TEST(TextRaster, NothingToMeasureWithoutText) {
    platform::SdlTextRasterizer raster;
    EXPECT_FALSE(raster.sizeAtMost("", {}));
}

}  // namespace
