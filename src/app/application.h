// Start-up and the application loop, shared by window mode and the headless driver.
#pragma once

#include <functional>
#include <memory>

#include "app/options.h"
#include "platform/host.h"

namespace app {

// Makes the run's host; tests give one that feeds input and frame lengths of their own.
using HostFactory = std::function<std::unique_ptr<platform::Host>(platform::Engine&, const platform::HostConfig&)>;

// Runs the game with parsed options; returns the process exit code.
int runApplication(const Options& options, const HostFactory& makeHost = {});

// The same run in three steps, for a loop that is not ours (the browser's frame callback calls
// step() once a frame). Everything the run owns lives here, not on the caller's stack.
class StartedRun {
public:
    StartedRun();
    ~StartedRun();
    StartedRun(const StartedRun&) = delete;
    StartedRun& operator=(const StartedRun&) = delete;

    // 0 once the first scene is loaded; else the exit code of the failed start.
    int start(const Options& options, const HostFactory& makeHost = {});
    // One frame; false once the run has ended (--frames, quit, the window closed).
    bool step();
    // Runs every remaining frame (or the replay), then finish().
    int runToEnd();
    // Writes what the run keeps (state dump, trace, recording) and tears the game down; the exit code.
    int finish(int code = 0);
    platform::Engine& engine();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    bool started_ = false;
};

// The whole command line: parses, prints usage / version, runs. Exit 2 on a bad command line or
// script, 1 when start-up fails, 0 otherwise.
int runMain(int argc, char** argv);

}  // namespace app
