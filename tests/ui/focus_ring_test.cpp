// The focus ring's shape: the corners read from a button's picture, and the band drawn round them.
#include "platform/focus_ring.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::FocusRingShape;
using platform::Rect;
using platform::Vec2;

// A w × h picture, opaque inside a rounded rectangle of corner radius r and `margin` clear pixels
// all round, transparent outside.
std::vector<std::uint8_t> roundedPicture(int w, int h, float r, int margin = 0) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    // The centres of the corner circles: for w 300, h 200, r 24 and no margin they lie at x 24 and
    // 276, y 24 and 176. When r is half the height, bottom and top meet and the shape is a pill;
    // when it is half of both sides, a disc.
    const float left = margin + r, right = w - margin - r, bottom = margin + r, top = h - margin - r;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (px < margin || px > w - margin || py < margin || py > h - margin) continue;
            // The distance to the rectangle between those centres is zero along the straight
            // edges, so only the corners are cut. With r 24, pixel (0, 0) has dx = dy = 23.5, and
            // 1104.5 exceeds 576, so it stays transparent.
            const float dx = std::max({left - px, 0.f, px - right}), dy = std::max({bottom - py, 0.f, py - top});
            if (dx * dx + dy * dy <= r * r) rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] = 255;
        }
    return rgba;
}

struct CornerCase {
    const char* what;
    int w, h;
    float radius;
    float expected;
};

class CornerRadius : public testing::TestWithParam<CornerCase> {};

TEST_P(CornerRadius, IsReadFromWhereTheCornersTurnOpaque) {
    const auto& c = GetParam();
    const auto picture = roundedPicture(c.w, c.h, c.radius);
    EXPECT_NEAR(platform::opaqueCornerRadius(picture, c.w, c.h, {0, 0, float(c.w), float(c.h)}), c.expected, 3.5f)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Pictures, CornerRadius,
                         testing::Values(CornerCase{"a square", 120, 120, 0, 0},
                                         CornerCase{"a disc", 220, 220, 110, 110},
                                         CornerCase{"a round button with its lip below", 220, 240, 110, 110},
                                         CornerCase{"a pill", 300, 100, 50, 50},
                                         CornerCase{"a card with small corners", 300, 200, 24, 24}));

TEST(CornerRadiusRegion, OnlyTheSpritesRegionOfTheTextureCounts) {
    // A disc in the right half of a texture whose left half is solid.
    const int w = 200, h = 100;
    // Only the buffer's size matters here: the loop below overwrites the alpha of every pixel.
    auto picture = roundedPicture(w, h, 50);
    auto disc = roundedPicture(100, 100, 50);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture[(static_cast<std::size_t>(y) * w + x) * 4 + 3] =
                x < 100 ? 255 : disc[(static_cast<std::size_t>(y) * 100 + x - 100) * 4 + 3];
    EXPECT_NEAR(platform::opaqueCornerRadius(picture, w, h, {0, 0, 100, 100}), 0, 0.5f);
    // The region's x shifts the reading by 100 pixels, onto the disc; reading from the texture's
    // own corner would meet solid pixels and give 0.
    EXPECT_NEAR(platform::opaqueCornerRadius(picture, w, h, {100, 0, 100, 100}), 50, 3.5f);
    EXPECT_EQ(platform::opaqueCornerRadius(picture, w, h, {300, 0, 100, 100}), 0) << "a region off the picture";
}

// Every point of a band lies between the shape's outline grown by its two distances.
TEST(FocusRingBand, FollowsARoundShapeAtTheSameDistanceAllRound) {
    // Corner radii equal to the half size make a circle of radius 0.05, so the band must run from
    // 0.06 to 0.07.
    const FocusRingShape disc{{0.1f, -0.2f}, {0.05f, 0.05f}, {0.05f, 0.05f}};
    const auto band = platform::focusRingBand(disc, 0.01f, 0.02f);
    ASSERT_FALSE(band.empty());
    EXPECT_EQ(band.size() % 3, 0u);
    for (const Vec2 p : band) {
        const float d = std::hypot(p.x - 0.1f, p.y + 0.2f);
        EXPECT_GE(d, 0.06f - 1e-4f);
        EXPECT_LE(d, 0.07f + 1e-4f);
    }
}

TEST(FocusRingBand, KeepsSquareCornersSquare) {
    const FocusRingShape box{{0, 0}, {0.1f, 0.05f}, {0, 0}};
    float far = 0;
    for (const Vec2 p : platform::focusRingBand(box, 0.01f, 0.02f)) {
        EXPECT_LE(std::fabs(p.x), 0.12f + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 0.07f + 1e-5f);
        far = std::max(far, std::hypot(p.x, p.y));
    }
    // The outer corner (0.12, 0.07) is about 0.139 from the centre. An arc of radius 0.02 round
    // the box's corner would reach only about 0.132, so this separates the two.
    EXPECT_NEAR(far, std::hypot(0.12f, 0.07f), 1e-5f) << "the outer corner is a corner, not an arc";
}

}  // namespace
