// Boots a bare engine for a test: a fresh clock, a seeded generator, a private data folder, an
// in-memory trace, and helpers to step frames and touch world points.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"

namespace testing_support {

// A temporary folder removed when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    void step(int frames = 1);
    // A one-finger tap at a world point: down this frame, up the next (two frames are stepped).
    void tap(float x, float y);
    platform::Vec2 worldToScreen(float x, float y) const;

    platform::Engine engine;
    TempFolder data;
};

// Where the build put things.
std::string resourcesDir();
std::string binaryPath();
std::string sourceDir();

// Runs a command, returns its exit code; stdout and stderr are captured into `output` if given.
int runCommand(const std::string& command, std::string* output = nullptr);
// A whole file as text; empty when it cannot be read.
std::string readText(const std::string& path);
// Whether a program of that name is on the PATH.
bool installed(const std::string& program);

}  // namespace testing_support
