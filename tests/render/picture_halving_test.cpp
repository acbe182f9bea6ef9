// Halved copies of pictures: alpha-weighted 2×2 averages (outlines keep their colour next to
// transparent pixels), odd edges, and how many halvings a drawing density allows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/picture_halving.h"
#include "platform/render.h"

namespace {

using platform::DecodedImage;

// Takes RGBA bytes, four for each pixel, row by row from the top; the length is not checked
// against w and h. In the tests viewOf looks into this temporary picture, so the view must be used
// up within the same expression.
DecodedImage picture(int w, int h, std::vector<std::uint8_t> rgba) { return {w, h, std::move(rgba)}; }

TEST(PictureHalvingTest, ColoursAreWeightedByAlphaAndAlphaIsAveraged) {
    // One opaque red pixel beside three transparent black ones: red at a quarter opacity, not dark red.
    const auto half = platform::halvePicture(platform::viewOf(picture(2, 2, {255, 0, 0, 255, 0, 0, 0, 0,  //
                                                                             0, 0, 0, 0, 0, 0, 0, 0})));
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    // The alpha is 255 / 4 = 63.75, rounded to 64. Red is 255 * 255 / 255, as the clear pixels
    // have no weight; a plain average would darken it to 64.
    EXPECT_EQ(half.rgba, (std::vector<std::uint8_t>{255, 0, 0, 64}));

    // Two half-covered colours mix by how much of each is there.
    const auto mixed = platform::halvePicture(platform::viewOf(picture(2, 2, {200, 0, 0, 255, 0, 0, 200, 85,  //
                                                                              0, 0, 0, 0, 0, 0, 0, 0})));
    // The weights add up to 255 + 85 = 340. Red is 200 * 255 / 340 = 150, blue 200 * 85 / 340 =
    // 50, and alpha 340 / 4 = 85.
    EXPECT_EQ(mixed.rgba, (std::vector<std::uint8_t>{150, 0, 50, 85}));

    // Fully transparent blocks keep the plain average of their colours.
    const auto clear = platform::halvePicture(platform::viewOf(picture(2, 2, {40, 80, 0, 0, 40, 80, 0, 0,  //
                                                                              40, 80, 0, 0, 40, 80, 0, 0})));
    // Here the weights add up to 0 and cannot be divided by, so the colours need the plain average
    // instead.
    EXPECT_EQ(clear.rgba, (std::vector<std::uint8_t>{40, 80, 0, 0}));
}

TEST(PictureHalvingTest, AnOddEdgeAveragesOnlyThePixelsItHas) {
    // 3×1: the second copy pixel comes from the last column alone.
    const auto half = platform::halvePicture(platform::viewOf(picture(3, 1, {0, 0, 0, 255, 100, 100, 100, 255,  //
                                                                             10, 20, 30, 255})));
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    // Columns 0 and 100 average to 50, and the last column stands alone. Had the missing neighbour
    // counted as a clear pixel, the last alpha would be about 128 instead of 255.
    EXPECT_EQ(half.rgba, (std::vector<std::uint8_t>{50, 50, 50, 255, 10, 20, 30, 255}));
}

TEST(PictureHalvingTest, RowsAreReadThroughTheirPitch) {
    // A 2×2 picture in rows of 12 bytes (a surface's padding) halves as the packed one does.
    const std::vector<std::uint8_t> padded = {0, 0, 0, 255, 100, 0, 0, 255, 9, 9, 9, 9,  //
                                              0, 100, 0, 255, 0, 0, 100, 255, 9, 9, 9, 9};
    // The fourth number is the row length in bytes: 12, of which 8 hold pixels. Reading the filler
    // of nines as pixels would spoil the averages of 100 / 4 = 25 and, with its alpha of 9, make
    // isOpaque say no below.
    const auto half = platform::halvePicture({padded.data(), 2, 2, 12});
    EXPECT_EQ(half.rgba, (std::vector<std::uint8_t>{25, 25, 25, 255}));
    EXPECT_TRUE(platform::isOpaque({padded.data(), 2, 2, 12}));
    // One step below 255 is already see-through, and a view with no pixels is not opaque either.
    EXPECT_FALSE(platform::isOpaque(platform::viewOf(picture(1, 1, {1, 2, 3, 254}))));
    EXPECT_FALSE(platform::isOpaque({}));
}

TEST(PictureHalvingTest, AFileIsHalvedNoFurtherThanOnePixelAndSaysWhetherItWasSeeThrough) {
    const auto path = std::filesystem::temp_directory_path() / ("quillmoor-halving-" + std::to_string(::getpid()) + ".png");
    auto picture = platform::Texture2D::create(2, 2);
    picture->fill({0, 0, 0, 0});
    // Which corner gets the red pixel does not matter, since the one halving averages all four.
    picture->setPixel(0, 0, {1, 0, 0, 1});
    ASSERT_TRUE(picture->writePng(path.string()));

    const auto reduced = platform::decodeReduced(path.string(), 3);
    ASSERT_TRUE(reduced);
    // Three halvings were asked for; the result reports how many were made, so callers must use
    // this number and not their own.
    EXPECT_EQ(reduced->halvings, 1);  // 2×2 → 1×1, then no further
    EXPECT_EQ(reduced->rgba, (std::vector<std::uint8_t>{255, 0, 0, 64}));
    EXPECT_FALSE(reduced->opaque);

    const auto whole = platform::decodeReduced(path.string(), 0);
    ASSERT_TRUE(whole);
    // The width stays 2 because the red pixel and the one-pixel ring round it already fill the
    // whole picture, which leaves no border to cut.
    EXPECT_EQ(whole->width, 2);
    EXPECT_EQ(whole->halvings, 0);
    std::filesystem::remove(path);
    // With the file removed, the decoder returns nothing.
    EXPECT_FALSE(platform::decodeReduced(path.string(), 1));
}

// A picture `w`×`h`, transparent but for the pixels listed (x, y from the top, alpha).
struct Dot {
    int x, y;
    std::uint8_t alpha;
};
struct TrimCase {
    const char* name;
    int w, h;
    std::vector<Dot> dots;
    bool opaque;
    int left, top, keptW, keptH;  // what is kept: the dots and a transparent pixel round them
};

class TrimTransparentBorderTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTransparentBorderTest, KeepsThePixelsThatShowAndOneRound) {
    const TrimCase& c = GetParam();
    platform::ReducedPicture p;
    // Assigns only the DecodedImage part; the other fields of the reduced picture keep their
    // defaults until the trim sets them.
    static_cast<DecodedImage&>(p) = picture(c.w, c.h, std::vector<std::uint8_t>(static_cast<std::size_t>(c.w) * c.h * 4, 0));
    // Every pixel gets its own red, as the largest case has 80 pixels and the value cannot wrap. A
    // piece cut from the wrong place would show even where it is transparent.
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = static_cast<std::uint8_t>(i / 4);  // told apart
    for (const Dot& d : c.dots) p.rgba[(static_cast<std::size_t>(d.y) * c.w + d.x) * 4 + 3] = d.alpha;
    p.opaque = c.opaque;
    // A copy of the pixels before the trim, as the trim changes the picture in place.
    const DecodedImage before = p;
    platform::trimTransparentBorder(p);

    // The full size is filled in even when nothing is cut off, so it can be relied on for
    // untrimmed pictures too.
    EXPECT_EQ(p.fullWidth, c.w);
    EXPECT_EQ(p.fullHeight, c.h);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
    ASSERT_EQ(p.width, c.keptW);
    ASSERT_EQ(p.height, c.keptH);
    EXPECT_EQ(p.trimmed(), c.keptW != c.w || c.keptH != c.h);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + k],
                          before.rgba[(static_cast<std::size_t>(y + c.top) * c.w + x + c.left) * 4 + k])
                    << "pixel " << x << ", " << y;
}

// In DotInTheMiddle the dots span columns 4 to 5 and rows 3 to 4; one pixel more on each side
// gives 4×4 starting at 3, 2. At the corner the ring stops at the picture's edge, leaving 2×2.
// With nothing to show one pixel is kept, so the result is never empty, and an alpha of 1 is
// enough to count as showing.
INSTANTIATE_TEST_SUITE_P(Cases, TrimTransparentBorderTest,
                         testing::Values(TrimCase{"DotInTheMiddle", 10, 8, {{4, 3, 255}, {5, 4, 255}}, false, 3, 2, 4, 4},
                                         TrimCase{"FaintestPixelCounts", 5, 5, {{1, 1, 1}}, false, 0, 0, 3, 3},
                                         TrimCase{"AtTheCorner", 6, 6, {{5, 5, 200}}, false, 4, 4, 2, 2},
                                         TrimCase{"NothingShows", 4, 4, {}, false, 0, 0, 1, 1},
                                         TrimCase{"ShowsToTheEdges", 4, 3, {{0, 0, 9}, {3, 2, 9}}, false, 0, 0, 4, 3},
                                         TrimCase{"Opaque", 2, 2, {{0, 0, 255}, {1, 0, 255}, {0, 1, 255}, {1, 1, 255}}, true, 0, 0, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawing density, in screen pixels for each picture pixel, and the number of halvings expected
// for it.
struct Halvings {
    float density;
    int halvings;
};

class HalvingsForDensityTest : public testing::TestWithParam<Halvings> {};

TEST_P(HalvingsForDensityTest, ACopyIsNeverDrawnMuchLargerThanItsPixels) {
    EXPECT_EQ(platform::halvingsFor(GetParam().density), GetParam().halvings);
}

// Each halving doubles the scale at which the copy is drawn. At 0.6 one halving means 1.2 times
// its pixels, which is accepted; at 0.7 it would be 1.4, so the picture stays whole. In the same
// way 0.35 stops at one, since two would give 1.4. Three is the most, even for a density of 0.
INSTANTIATE_TEST_SUITE_P(Densities, HalvingsForDensityTest,
                         testing::Values(Halvings{2, 0}, Halvings{1, 0}, Halvings{0.7f, 0},  // full size
                                         Halvings{0.6f, 1}, Halvings{0.5f, 1},               // a 540-wide window
                                         Halvings{0.35f, 1}, Halvings{0.25f, 2}, Halvings{0.18f, 2},
                                         Halvings{0.1f, 3}, Halvings{0.001f, 3}, Halvings{0, 3}));

}  // namespace
