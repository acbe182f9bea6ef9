// Reading the trace a headless run of the game binary wrote: one JSON object a line.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace testing_support {

inline std::vector<nlohmann::json> readTrace(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
}

// A trace without the sound card's start-up warning: the desktop's audio is outside what a replay
// gives back.
inline std::string withoutSoundCardWarning(const std::string& trace) {
    std::istringstream in(trace);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.find("no sound card found") == std::string::npos) out += line + '\n';
    return out;
}

// The events of one name, in order.
inline std::vector<nlohmann::json> only(const std::vector<nlohmann::json>& trace, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : trace)
        if (e["e"] == name) out.push_back(e);
    return out;
}

// The game binary played headless by --autoplay for FRAMES frames with SEED, its data folder
// DIR/data (which may hold a prepared save), its trace DIR/trace.jsonl; the events it traced.
inline std::vector<nlohmann::json> autoplayTrace(const TempFolder& dir, int seed, long frames) {
    const std::string cmd = binaryPath() + " --headless --autoplay --seed " + std::to_string(seed) + " --frames " +
                            std::to_string(frames) + " --trace " + dir.file("trace.jsonl") + " --data-dir " +
                            dir.file("data");
    std::string output;
    EXPECT_EQ(runCommand(cmd, &output), 0) << output;
    return readTrace(dir.file("trace.jsonl"));
}

}  // namespace testing_support
