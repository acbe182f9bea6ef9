// The driver's --capture draws the frame offscreen and writes it; the same run gives the same picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/image_codec.h"
#include "support/engine_fixture.h"

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HeadlessCapture, WritesTheFrameAtTheScreenSizeAndRepeatsExactly) {
    testing_support::TempFolder dir;
    // The command stops right after "2:", so each run adds only its own output path. Both runs
    // share the data folder, so whatever the first leaves there must not change the second's
    // picture.
    const std::string run = testing_support::binaryPath() + " --headless --scene EngineDemo --size 108x192 --frames 4" +
                            " --data-dir " + dir.path() + " --capture 2:";
    std::string output;
    // The driver's output is shown if it exits with anything but 0.
    ASSERT_EQ(testing_support::runCommand(run + dir.file("a.png"), &output), 0) << output;
    ASSERT_EQ(testing_support::runCommand(run + dir.file("b.png"), &output), 0) << output;
    const auto picture = platform::decodeImageFile(dir.file("a.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 108);
    EXPECT_EQ(picture->height, 192);
    // Compares the files' bytes, not decoded pixels, so the encoding must repeat exactly as well.
    EXPECT_EQ(bytesOf(dir.file("a.png")), bytesOf(dir.file("b.png")));
}

}  // namespace
