// Start-up and the application loop, shared by window mode and the headless driver.
#pragma once

#include "app/options.h"

namespace app {

// Runs the game with parsed options; returns the process exit code.
int runApplication(const Options& options);

// The whole command line: parses, prints usage / version, runs. Exit 2 on a bad command line or
// script, 1 when start-up fails, 0 otherwise.
int runMain(int argc, char** argv);

}  // namespace app
