// Reading the trace a headless run of the game binary wrote: one JSON object a line.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<nlohmann::json> readTrace(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
}

// The events of one name, in order.
inline std::vector<nlohmann::json> only(const std::vector<nlohmann::json>& trace, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : trace)
        if (e["e"] == name) out.push_back(e);
    return out;
}

}  // namespace testing_support
