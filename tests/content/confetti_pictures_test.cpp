// The new-best confetti as the shower shows it: every piece tinted (0.92, 1, 0). The pieces must
// keep several colours through that tint (not mostly yellow-green, as light art turns) and be big
// enough to read as confetti on a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/image_codec.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = QUILLMOOR_TEST_RESOURCES;
constexpr int kPieces = 36;
constexpr float kTint[] = {0.92f, 1.0f, 0.0f};

enum class Hue { red, orange, gold, yellowGreen, green, dark };

// The hue family of the piece's coloured pixels (outline left out) after the tint.
Hue tintedHue(const platform::DecodedImage& image) {
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        if (image.rgba[i + 3] < 128) continue;
        const std::uint8_t* p = &image.rgba[i];
        if (std::max({p[0], p[1], p[2]}) < 70) continue;  // the dark outline
        for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0 * kTint[c];
        ++count;
    }
    if (count == 0) return Hue::dark;
    const double r = sum[0] / count, g = sum[1] / count;
    if (std::max(r, g) < 0.35) return Hue::dark;
    // With no blue left the hue is the angle of (r, g): 0 red, 60 yellow, 120 green.
    const double hue = r >= g ? 60 * g / r : 120 - 60 * r / g;
    return hue < 22 ? Hue::red : hue < 42 ? Hue::orange : hue < 62 ? Hue::gold : hue < 95 ? Hue::yellowGreen : Hue::green;
}

TEST(ConfettiPictures, PiecesKeepTheirColoursThroughTheShowersTintAndAreBigEnoughToRead) {
    std::map<Hue, int> families;
    for (int n = 0; n < kPieces; ++n) {
        const fs::path path = kResources / "Cotillon" / (std::to_string(n) + ".png");
        SCOPED_TRACE(path.string());
        auto image = platform::decodeImageFile(path.string());
        ASSERT_TRUE(image) << "does not decode";
        // The shower shows a picture at 1.5 times its pixels on a 1080-wide screen: the smallest
        // pieces (squares and dots) at least 55 pixels across there.
        EXPECT_GE(std::max(image->width, image->height), 37);
        ++families[tintedHue(*image)];
    }
    EXPECT_EQ(families[Hue::dark], 0) << "pieces the tint turns nearly black";
    EXPECT_LE(families[Hue::yellowGreen], 2) << "too many pieces come out yellow-green";
    for (Hue h : {Hue::red, Hue::orange, Hue::gold, Hue::green}) EXPECT_GE(families[h], 4) << "hue family " << int(h);
}

}  // namespace
