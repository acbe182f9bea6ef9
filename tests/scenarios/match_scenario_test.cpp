// The match played through the real game binary, headless: scripted taps, a fixed seed, the trace.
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
using testing_support::runCommand;
using testing_support::only;
using testing_support::readTrace;
using testing_support::TempFolder;

constexpr float kSpeed = 0.4784f;  // the first salvo's walking speed
constexpr int kStartTapFrame = 60;  // the start screen takes taps well before this
// A first launch: the terms pop-up opens with the game scene and is accepted first.
const std::string kAcceptTerms = "30 press PopUpButtonRight\n";

// Runs the game headless with a script; returns the trace.
std::vector<json> play(TempFolder& dir, const std::string& script, long frames, const std::string& extra = {}) {
    std::ofstream(dir.file("script.txt")) << kAcceptTerms << script;
    const std::string cmd = testing_support::binaryPath() + " --headless --seed 3 --frames " + std::to_string(frames) +
                            " --script " + dir.file("script.txt") + " --trace " + dir.file("trace.jsonl") +
                            " --data-dir " + dir.file("data") + " " + extra;
    std::string output;
    EXPECT_EQ(runCommand(cmd, &output), 0) << output;
    return readTrace(dir.file("trace.jsonl"));
}

// The delayed start of a run comes 0.1 s of game time after the tap (six frames, or seven when the
// clock's rounding leaves the sixth a hair short); the walker then needs one physics step per frame
// until it has walked from −0.7 to the character at 0.3.
TEST(MatchScenarioTest, WithNoTapsTheFirstZombieEatsTheCharacterWhenItsWalkPredicts) {
    TempFolder dir;
    const auto trace = play(dir, std::to_string(kStartTapFrame) + " tap 0 0\n", 400);
    const auto spawns = only(trace, "spawn");
    const auto deaths = only(trace, "death");
    ASSERT_FALSE(spawns.empty());
    ASSERT_EQ(deaths.size(), 1u);
    const long walkFrames = static_cast<long>(std::ceil(1.0 / (kSpeed / 60.0)));
    const long release = spawns[0]["f"].get<long>() - kStartTapFrame;
    EXPECT_GE(release, 6);
    EXPECT_LE(release, 7);
    EXPECT_EQ(deaths[0]["f"].get<long>(), spawns[0]["f"].get<long>() + walkFrames);
    EXPECT_NEAR(deaths[0]["x"].get<float>(), -0.7f + walkFrames * kSpeed / 60, 1e-4);
    const auto states = only(trace, "state");
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0]["gameState"], 1);
    EXPECT_EQ(states.back()["gameState"], 10);
}

// The zombie walks in steps of v/60: the tap comes on the frame it stands nearest x = 0.2.
TEST(MatchScenarioTest, ATapAsTheZombieStandsAtTwoTenthsScoresABasket) {
    TempFolder dir;
    const auto start = only(play(dir, std::to_string(kStartTapFrame) + " tap 0 0\n", 100), "spawn");
    ASSERT_FALSE(start.empty());
    const long spawnFrame = start[0]["f"].get<long>();
    const long steps = std::lround(0.9 / (kSpeed / 60.0));
    const long strikeFrame = spawnFrame + steps;
    const auto trace = play(dir,
                            std::to_string(kStartTapFrame) + " tap 0 0\n" + std::to_string(strikeFrame) +
                                " tap 0 0\n",
                            strikeFrame + 150);
    const auto strikes = only(trace, "strike");
    const auto heads = only(trace, "head");
    ASSERT_EQ(strikes.size(), 1u);
    ASSERT_EQ(heads.size(), 1u);
    const float x = strikes[0]["x"].get<float>();
    EXPECT_NEAR(x, 0.2f, kSpeed / 120);
    const float k = (14.5f - 100 * (x - 0.06f)) / 25;
    EXPECT_NEAR(heads[0]["x"].get<float>(), x - 0.06f, 1e-6);
    EXPECT_NEAR(heads[0]["y"].get<float>(), -0.157f, 1e-6);
    EXPECT_NEAR(heads[0]["vx"].get<float>(), -0.6f - k, 1e-5);
    EXPECT_NEAR(heads[0]["vy"].get<float>(), 1.575f - k, 1e-5);
    EXPECT_NEAR(heads[0]["vx"].get<float>(), -0.62f, 0.01f);
    EXPECT_NEAR(heads[0]["vy"].get<float>(), 1.555f, 0.01f);
    const auto baskets = only(trace, "basket");
    ASSERT_EQ(baskets.size(), 1u);
    EXPECT_EQ(baskets[0]["points"], 1);
    EXPECT_EQ(baskets[0]["score"], 1);
    EXPECT_TRUE(only(trace, "miss").empty());
}

TEST(MatchScenarioTest, AutoplayScoresFiftyBeforeLosingAndNeverStrikesAnInnocent) {
    TempFolder dir;
    const auto trace = play(dir, "", 5400, "--autoplay");
    int scoreBeforeLoss = 0;
    for (const auto& e : trace) {
        if (e["e"] == "death" || e["e"] == "oops") break;
        if (e["e"] == "basket") scoreBeforeLoss = e["score"].get<int>();
    }
    EXPECT_GE(scoreBeforeLoss, 50);
    EXPECT_TRUE(only(trace, "oops").empty());
    EXPECT_FALSE(only(trace, "salvo").empty());
}

TEST(MatchScenarioTest, SameSeedSameMatch) {
    TempFolder a, b;
    const auto first = play(a, "", 1800, "--autoplay");
    const auto second = play(b, "", 1800, "--autoplay");
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i]["e"] == "save") continue;  // carries no game data
        EXPECT_EQ(first[i], second[i]) << i;
    }
}

}  // namespace
