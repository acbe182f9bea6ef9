// The real game through the headless driver: a run is lost and continued, lost again with no
// continue offered, restarted, lost a third time and left for the start screen.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using nlohmann::json;
using testing_support::TempFolder;

struct Played {
    std::vector<json> events;
    json state;

    std::vector<json> named(const std::string& name) const {
        std::vector<json> out;
        for (const auto& e : events)
            if (e["e"] == name) out.push_back(e);
        return out;
    }
};

// Frames are chosen with room to spare: a press on a button that is not shown only logs a warning.
std::string scenarioScript() {
    std::ostringstream s;
    s << "20 press PopUpButtonRight\n";  // the terms
    s << "40 tap 0 -0.55\n";             // start; nobody strikes, the first zombie eats the character
    s << "473 press ButtonContinue\n";   // in the middle of the first offer
    // The second game over must offer no continue: these presses would continue it again.
    for (int f = 820; f <= 1000; f += 10) s << f << " press ButtonContinue\n";
    for (int f = 830; f <= 1000; f += 10) s << f << " press ButtonRestart\n";
    // The new run offers the continue again; it runs out, then the panel is left.
    for (int f = 1480; f <= 1800; f += 10) s << f << " press ButtonQuit\n";
    s << "1900 quit\n";
    return s.str();
}

Played play(const TempFolder& folder) {
    const std::string script = folder.file("scenario.txt");
    std::ofstream(script) << scenarioScript();
    const std::string command = testing_support::binaryPath() + " --headless --seed 3 --resources " +
                                testing_support::resourcesDir() + " --data-dir " + folder.file("data") +
                                " --script " + script + " --trace " + folder.file("trace.jsonl") +
                                " --dump-state " + folder.file("state.json");
    std::string output;
    EXPECT_EQ(testing_support::runCommand(command, &output), 0) << output;
    Played run;
    std::ifstream trace(folder.file("trace.jsonl"));
    for (std::string line; std::getline(trace, line);)
        if (!line.empty()) run.events.push_back(json::parse(line));
    std::ifstream state(folder.file("state.json"));
    if (state) run.state = json::parse(state, nullptr, false);
    return run;
}

TEST(GameOverScenario, LoseContinueLoseAgainRestartQuit) {
    TempFolder folder;
    const Played run = play(folder);

    const auto deaths = run.named("death");
    ASSERT_EQ(deaths.size(), 3u) << "three runs lost";
    const auto rewards = run.named("reward");
    ASSERT_EQ(rewards.size(), 1u) << "continued once, and only in the first run";
    EXPECT_EQ(rewards[0]["code"], "continue");
    EXPECT_GT(rewards[0]["f"], deaths[0]["f"]);
    EXPECT_LT(rewards[0]["f"], deaths[1]["f"]);

    // Game scene loads: the first entry, the continue, the restart, the quit.
    std::vector<long> loads;
    for (const auto& e : run.named("scene"))
        if (e["name"] == "GameScene") loads.push_back(e["f"]);
    ASSERT_EQ(loads.size(), 4u);
    EXPECT_GT(loads[1], rewards[0]["f"].get<long>());
    EXPECT_GT(loads[2], deaths[1]["f"].get<long>());
    EXPECT_GT(loads[3], deaths[2]["f"].get<long>());

    // Each reload but the last starts a run by itself.
    std::vector<long> starts;
    for (const auto& e : run.named("state"))
        if (e["gameState"] == 1) starts.push_back(e["f"]);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_GT(starts[1], loads[1]);
    EXPECT_GT(starts[2], loads[2]);

    EXPECT_TRUE(run.named("error").empty());
    ASSERT_TRUE(run.state.is_object());
    EXPECT_EQ(run.state["GameControl"]["gameState"], 0) << "back on the start screen";
    EXPECT_EQ(run.state["Variables"]["reloadState"], 0);
    EXPECT_EQ(run.state["AdsControl"]["dejaContinued"], false);
}

}  // namespace
