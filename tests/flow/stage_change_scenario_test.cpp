// The stage change played through the real game binary, headless: autoplay with a fixed seed, the
// trace, and the state dump a few frames into the next stage.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace {

using nlohmann::json;
using testing_support::runCommand;
using testing_support::readTrace;
using testing_support::TempFolder;

constexpr int kSeed = 7;
constexpr int kMaxFrames = 6000;

// Parsing without exceptions turns a missing or malformed file into a discarded value, so the
// caller's contains() check fails with a message instead of the test throwing.
json readJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// The data folder is named after the run, so a second run starts without the first one's saved
// data. `extra` is appended as it is and must begin with a space.
int run(const TempFolder& dir, const std::string& name, int frames, const std::string& extra) {
    const std::string cmd = testing_support::binaryPath() + " --headless --autoplay --seed " + std::to_string(kSeed) +
                            " --frames " + std::to_string(frames) + " --data-dir " + dir.file("data-" + name) +
                            " --trace " + dir.file(name + ".jsonl") + extra;
    std::string output;
    const int code = runCommand(cmd, &output);
    if (code != 0) ADD_FAILURE() << cmd << "\n" << output;
    return code;
}

TEST(StageChangeScenario, AutoplayReachesAsiaAndTheRunCarriesOverTheReload) {
    TempFolder dir;
    ASSERT_EQ(run(dir, "long", kMaxFrames, ""), 0);
    const auto trace = readTrace(dir.file("long.jsonl"));
    // Both start at -1, so a missing event fails the checks below. The loop stops at the first
    // stage event, which leaves scoreBefore at the last basket ahead of it.
    long stageFrame = -1;
    int scoreBefore = -1;
    for (const auto& e : trace) {
        if (e["e"] == "basket") scoreBefore = e["score"].get<int>();
        if (e["e"] == "stage") {
            EXPECT_EQ(e["deco"], 2) << "the first stage after basket is asia";
            EXPECT_EQ(e["level"], 1);
            stageFrame = e["f"].get<long>();
            break;
        }
    }
    ASSERT_GE(stageFrame, 0) << "autoplay never reached the first threshold";
    EXPECT_GE(scoreBefore, 50);
    bool reloaded = false;
    for (const auto& e : trace)
        if (e["e"] == "scene" && e["f"] == stageFrame) reloaded = e["name"] == "GameScene";
    EXPECT_TRUE(reloaded) << "the stage change loads the game scene on the same frame";

    // Well into the next stage: its first salvo (0.5 s after the reload) is out.
    ASSERT_EQ(run(dir, "short", static_cast<int>(stageFrame) + 45, " --dump-state " + dir.file("state.json")), 0);
    const json state = readJson(dir.file("state.json"));
    ASSERT_TRUE(state.contains("Variables") && state.contains("GameControl")) << state.dump();
    // Variables holds what the old scene handed over and GameControl is the new scene's match, so
    // equal values show that the run was carried across the load.
    const json& handedOver = state["Variables"];
    const json& match = state["GameControl"];
    EXPECT_EQ(handedOver["quelleDeco"], 2);
    EXPECT_EQ(handedOver["reloadState"], 5);
    EXPECT_EQ(handedOver["score"], scoreBefore) << "the score of the last basket before the change";
    EXPECT_EQ(match["score"], scoreBefore);
    EXPECT_EQ(match["coinsPartie"], handedOver["coinsPartie"]);
    EXPECT_GT(match["coinsPartie"].get<int>(), 0);
    EXPECT_EQ(match["multi"], handedOver["multi"]);
    EXPECT_EQ(match["niveau"].get<int>(), handedOver["niveauPartie"].get<int>() + 1)
        << "the first salvo of a stage counts";
    // That one salvo also raises the speed by a single step of 0.0064.
    EXPECT_NEAR(match["vitesseZombie"].get<float>(), handedOver["vitesseZomb"].get<float>() + 0.0064f, 1e-5);
    EXPECT_EQ(match["gameState"], 1);
    ASSERT_TRUE(state.contains("CanvasLevelUpScript"));
    const json& levelUp = state["CanvasLevelUpScript"];
    EXPECT_EQ(levelUp["points"], 3) << "the special zombie is worth one more in asia";
    EXPECT_EQ(levelUp["Level"], 1);
    // The next threshold is counted from the score at the change: a change at 50 puts it at 170.
    EXPECT_EQ(levelUp["palier"], scoreBefore + 120);
    EXPECT_EQ(levelUp["marche"], true);
}

}  // namespace
