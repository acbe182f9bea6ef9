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

// The whole command line: parses, prints usage / version, runs. Exit 2 on a bad command line or
// script, 1 when start-up fails, 0 otherwise.
int runMain(int argc, char** argv);

}  // namespace app
