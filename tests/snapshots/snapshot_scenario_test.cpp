// The photo and the polaroid offer through the real game binary, headless: a lost run is
// photographed and saved from the panel on every screen shape, and the third launch with
// something to offer opens the card, across restarts of the application.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace {

using nlohmann::json;
using testing_support::only;
using testing_support::readTrace;
using testing_support::TempFolder;

// Runs the game with the pictures folder in `dir`; returns the trace.
std::vector<json> play(TempFolder& dir, const std::string& script, long frames, const std::string& extra = {}) {
    // Script lines are a frame number and an action. This press at frame 30 goes in front of every
    // script, so callers' own lines should start later.
    std::ofstream(dir.file("script.txt")) << "30 press PopUpButtonRight\n" << script;
    // The data folder lies inside `dir`, so calling play() again with the same `dir` acts as a
    // restart that keeps the save.
    const std::string cmd = "XDG_PICTURES_DIR=" + dir.file("pictures") + " " + testing_support::binaryPath() +
                            " --headless --seed 5 --frames " + std::to_string(frames) + " --script " +
                            dir.file("script.txt") + " --trace " + dir.file("trace.jsonl") + " --data-dir " +
                            dir.file("data") + " " + extra;
    std::string output;
    // EXPECT is used because ASSERT cannot be used in a function that returns a value. The game's
    // output is shown if it fails.
    EXPECT_EQ(testing_support::runCommand(cmd, &output), 0) << output;
    return readTrace(dir.file("trace.jsonl"));
}

class PhotoOnEveryScreen : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PhotoOnEveryScreen, ALostRunIsPhotographedAndTheScreenshotButtonSavesTheSquare) {
    const auto [w, h] = GetParam();
    TempFolder dir;
    // The press comes at frame 700, by which time the run must be lost and its panel ready, and
    // the 60 frames left are for the save to finish.
    const auto trace = play(dir, "60 tap 0 0\n700 press ButtonScreenshot\n", 760,
                            "--size " + std::to_string(w) + "x" + std::to_string(h));
    const auto photos = only(trace, "photo");
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0]["w"], w);
    EXPECT_EQ(photos[0]["h"], w);
    // The photo has to come in a later frame than the death, not in the same one.
    EXPECT_GT(photos[0]["f"].get<long>(), only(trace, "death").at(0)["f"].get<long>());
    const auto saved = only(trace, "snapshot");
    ASSERT_EQ(saved.size(), 1u);
    const std::string path = saved[0]["path"];
    EXPECT_EQ(path.rfind(dir.file("pictures") + "/Quillmoor/Quillmoor ", 0), 0u) << path;
    const auto png = platform::decodeImageFile(path);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, w);
    EXPECT_EQ(png->height, w);
    EXPECT_TRUE(only(trace, "error").empty());
}

// Height over width is about 1.78, 2.22 and 1.33, so the square is cut from both tall and squat
// screens.
INSTANTIATE_TEST_SUITE_P(Shapes, PhotoOnEveryScreen,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{1536, 2048}));

TEST(PolaroidScenario, TheThirdLaunchWithCandidatesOpensTheOfferEvenAfterRestarts) {
    TempFolder dir;
    std::vector<std::size_t> offers;
    // All four launches share one data folder, and the count of launches has to be carried by the
    // save. The offer appears on the third and is not repeated on the fourth.
    for (int launch = 0; launch < 4; ++launch)
        offers.push_back(only(play(dir, "", 60, "--dump-state " + dir.file("dump.json")), "pola").size());
    EXPECT_EQ(offers, (std::vector<std::size_t>{0, 0, 1, 0}));
    std::ifstream in(dir.file("dump.json"));
    const json dump = json::parse(in);
    ASSERT_TRUE(dump.contains("CanvasPolaScript"));
    EXPECT_EQ(dump["CanvasPolaScript"]["dou"], "startScreen");
}

}  // namespace
