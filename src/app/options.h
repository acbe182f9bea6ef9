// The command line of the game binary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Capture {
    long frame = 0;
    std::string file;
};

struct Options {
    bool headless = false;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    long frames = -1;  // -1: until quit
    std::string script;
    std::string trace;
    std::string dumpState;
    std::vector<Capture> captures;
    bool autoplay = false;
    std::string dataDir;
    std::string resources;
    int width = 1080;
    int height = 1920;
    bool sizeGiven = false;
    std::string settings;
    bool development = false;
    std::string scene;  // start in this scene instead of the first one
    long memoryEvery = 0;  // headless: log memory every N frames (soak runs)
    std::string audioOut;  // a WAV file the mix is written to (headless runs mix only then)
    std::string frameStats;  // a CSV file of every frame's main-thread CPU, wall and present time
    std::string record;  // write the run's recording here (window runs also keep last-run.qrec)
    std::string replay;  // play this recording headless instead of a script
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
