// The fat zombie's belly hangs over his legs without hiding them: on every walk frame his
// purple trousers still show as a good share of the figure.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/image_codec.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = QUILLMOOR_TEST_RESOURCES;

// The trousers' purple and its shaded tones: blue well above green, red above green. Nothing
// else of the fat zombie (green skin, cream top, red braces, brown shoes, dark outline) is.
bool trousers(const std::uint8_t* p) { return p[2] - p[1] > 40 && p[0] - p[1] > 10; }

// Share of the figure's opaque pixels that are trousers.
double trouserShare(const fs::path& path, std::string* why) {
    auto image = platform::decodeImageFile(path.string());
    if (!image) {
        *why = path.string() + " does not decode";
        return -1;
    }
    size_t figure = 0, legs = 0;
    for (size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
        if (image->rgba[i + 3] < 128) continue;
        ++figure;
        legs += trousers(&image->rgba[i]);
    }
    return figure ? static_cast<double>(legs) / figure : 0.0;
}

TEST(FatZombiePictures, TheLegsShowUnderTheBellyOnEveryWalkFrame) {
    // With the belly over the thighs the legs were stumps of 6 to 8 % of the figure; standing
    // on legs of their own they make 10 to 14 %.
    constexpr double kLeast = 0.09;
    for (int frame = 0; frame < 12; ++frame) {
        fs::path path = kResources / "Zombies" / "Zombie1" / "Standard" / (std::to_string(frame) + ".png");
        std::string why;
        double share = trouserShare(path, &why);
        ASSERT_GE(share, 0) << why;
        EXPECT_GE(share, kLeast) << path << ": the legs take " << share << " of the figure";
    }
}

}  // namespace
