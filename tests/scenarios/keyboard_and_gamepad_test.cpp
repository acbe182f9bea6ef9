// The keyboard and a gamepad playing the real game through its binary, headless: the driver's
// `key` and `pad` commands reach the game as a desktop's keys do.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace {

using nlohmann::json;
using testing_support::only;
using testing_support::readTrace;
using testing_support::runCommand;
using testing_support::TempFolder;

std::vector<json> play(TempFolder& dir, const std::string& script, long frames) {
    std::ofstream(dir.file("script.txt")) << script;
    const std::string cmd = testing_support::binaryPath() + " --headless --seed 5 --frames " + std::to_string(frames) +
                            " --script " + dir.file("script.txt") + " --trace " + dir.file("trace.jsonl") +
                            " --data-dir " + dir.file("data");
    std::string output;
    EXPECT_EQ(runCommand(cmd, &output), 0) << output;
    return readTrace(dir.file("trace.jsonl"));
}

std::vector<std::string> scenes(const std::vector<json>& trace) {
    std::vector<std::string> names;
    for (const auto& e : only(trace, "scene")) names.push_back(e["name"].get<std::string>());
    return names;
}

// Taps in the field start a run and strike as the zombie comes: Space and the gamepad's A (with no
// button in focus) give the very same match, event for event.
TEST(KeyboardAndGamepadTest, SpaceAndTheGamepadsAPlayAsTapsInTheField) {
    const std::string terms = "30 press PopUpButtonRight\n";
    const std::vector<long> taps = {60, 160, 175, 190, 205, 220, 235, 250, 265, 280, 300, 330};
    auto script = [&](const std::string& command) {
        std::string s = terms;
        for (long f : taps) s += std::to_string(f) + " " + command + "\n";
        return s;
    };
    TempFolder tapped, spaced, padded;
    const auto byTaps = play(tapped, script("tap 0 0"), 420);
    ASSERT_FALSE(only(byTaps, "strike").empty()) << "the taps strike zombies";
    EXPECT_EQ(play(spaced, script("key space"), 420), byTaps);
    EXPECT_EQ(play(padded, script("pad a"), 420), byTaps);
}

// From the start screen to the shop and back with the keys alone, and the same with the gamepad:
// the terms accepted on their OK button, the focus walked to the shop's button, back with Escape / B.
TEST(KeyboardAndGamepadTest, TheKeysAndTheDpadWalkTheButtonsAndOpenAScreen) {
    struct Way {
        const char* right;
        const char* down;
        const char* left;
        const char* activate;
        const char* back;
    };
    for (const Way way : {Way{"key right", "key down", "key left", "key enter", "key escape"},
                          Way{"pad right", "pad down", "pad left", "pad a", "pad b"}}) {
        TempFolder dir;
        const std::string s = std::string("45 ") + way.right + "\n" +  // the focus shows in the terms pop-up
                              "50 " + way.right + "\n" +               // on its OK button
                              "60 " + way.activate + "\n" +            // accepted: the pop-up goes
                              "90 " + way.down + "\n" +                // the focus shows again, on the start screen
                              "95 " + way.down + "\n" + "100 " + way.left + "\n" + "105 " + way.left + "\n" +
                              "110 " + way.activate + "\n" +  // the shop's button, bottom left
                              "220 " + way.back + "\n";
        const auto trace = play(dir, s, 330);
        ASSERT_EQ(only(trace, "popup").size(), 1u) << way.activate;
        EXPECT_EQ(scenes(trace), (std::vector<std::string>{"FirstScene", "GameScene", "MenuScene", "GameScene"}))
            << way.activate;
        EXPECT_TRUE(only(trace, "state").empty()) << "no run started: no key was a tap in the field";
    }
}

}  // namespace
