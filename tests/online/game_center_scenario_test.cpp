// The leaderboard and achievements through the game binary, headless, across runs on one data
// folder: the best score comes back from the game service after the save is lost, unless the
// service refuses the sign-in; unlocks and scores survive in the service's own file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace {

using nlohmann::json;
using testing_support::runCommand;
using testing_support::TempFolder;

constexpr float kSpeed = 0.4784f;  // the first salvo's walking speed (seed 3)

using testing_support::only;
using testing_support::readTrace;

json readJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

class GameCenterScenario : public testing::Test {
protected:
    // One run of the game on the shared data folder; returns its trace, its state dump in `state`.
    std::vector<json> run(const std::string& script, long frames, json* state = nullptr, const std::string& extra = "") {
        std::ofstream(dir.file("script.txt")) << script;
        const std::string cmd = testing_support::binaryPath() + " --headless --seed 3 --frames " +
                                std::to_string(frames) + " --script " + dir.file("script.txt") + " --trace " +
                                dir.file("trace.jsonl") + " --dump-state " + dir.file("state.json") + " --data-dir " +
                                dir.file("data") + " " + extra;
        std::string output;
        EXPECT_EQ(runCommand(cmd, &output), 0) << output;
        if (state) *state = readJson(dir.file("state.json"));
        return readTrace(dir.file("trace.jsonl"));
    }
    // A first run that scores one basket, is then eaten and reaches the game-over panel.
    long playOneBasket() {
        const std::string start = "30 press PopUpButtonRight\n60 tap 0 0\n";
        const auto spawns = only(run(start, 100), "spawn");
        EXPECT_FALSE(spawns.empty());
        if (spawns.empty()) return 0;
        std::filesystem::remove_all(dir.file("data"));
        const long strike = spawns[0]["f"].get<long>() + std::lround(0.9 / (kSpeed / 60.0));
        const auto trace = run(start + std::to_string(strike) + " tap 0 0\n", 1500);
        EXPECT_EQ(only(trace, "basket").size(), 1u);
        const auto reports = only(trace, "leaderboard");
        EXPECT_EQ(reports.size(), 1u);
        return reports.empty() ? 0 : reports[0]["score"].get<long>();
    }
    std::string serviceFile() const { return dir.file("data") + "/gameservice.json"; }
    void loseTheSave() { std::filesystem::remove(dir.file("data") + "/data/Quillmoorsave.txt"); }

    TempFolder dir;
};

TEST_F(GameCenterScenario, AfterTheSaveIsLostTheBestScoreComesBackFromTheLeaderboard) {
    ASSERT_EQ(playOneBasket(), 1);
    const json file = readJson(serviceFile());
    ASSERT_TRUE(file.is_object());
    ASSERT_EQ(file["leaderboards"]["quillmoor.best"].size(), 1u);
    EXPECT_EQ(file["leaderboards"]["quillmoor.best"][0]["score"], 1);
    EXPECT_GT(file["leaderboards"]["quillmoor.best"][0]["date"].get<long>(), 0);

    loseTheSave();
    json state;
    run("30 press PopUpButtonRight\n", 120, &state);
    EXPECT_EQ(state["GameCenterScript"]["signedIn"], true);
    EXPECT_EQ(state["GameCenterScript"]["bestOnlineScore"], 1);
    EXPECT_EQ(state["GameCenterScript"]["leaderboardID"], "quillmoor.best");
    EXPECT_EQ(state["Variables"]["bestScore"], 1);
}

TEST_F(GameCenterScenario, WhenTheServiceRefusesTheSignInTheBestStaysLocal) {
    ASSERT_EQ(playOneBasket(), 1);
    loseTheSave();
    json state;
    const auto trace = run("0 service fail\n30 press PopUpButtonRight\n90 press ButtonLeaderboard\n", 150, &state);
    EXPECT_EQ(state["GameCenterScript"]["signedIn"], false);
    EXPECT_EQ(state["GameCenterScript"]["bestOnlineScore"], 0);
    EXPECT_EQ(state["Variables"]["bestScore"], 0);
    // The button still reports (the service drops it) and no screen opens.
    EXPECT_EQ(only(trace, "leaderboard").size(), 1u);
    EXPECT_TRUE(only(trace, "warning").empty());
    EXPECT_EQ(readJson(serviceFile())["leaderboards"]["quillmoor.best"].size(), 1u);
}

TEST_F(GameCenterScenario, UnlocksSurviveInTheServiceFileAcrossRuns) {
    const auto trace = run("", 1000, nullptr, "--autoplay");
    const auto unlocks = only(trace, "achievement");
    ASSERT_FALSE(unlocks.empty());
    EXPECT_EQ(unlocks[0]["index"], 0);
    const auto first = readJson(serviceFile());
    ASSERT_TRUE(first["achievements"].contains("quillmoor.ach0"));
    run("30 press ButtonAchievements\n", 60);
    EXPECT_EQ(readJson(serviceFile()), first);
}

TEST_F(GameCenterScenario, AnUnknownServiceModeStopsTheScriptBeforeItRuns) {
    std::ofstream(dir.file("bad.txt")) << "10 service maybe\n";
    std::string output;
    EXPECT_EQ(runCommand(testing_support::binaryPath() + " --headless --script " + dir.file("bad.txt") +
                             " --data-dir " + dir.file("data"),
                         &output),
              2);
    EXPECT_NE(output.find("script:1: service: unknown service mode maybe"), std::string::npos) << output;
}

}  // namespace
