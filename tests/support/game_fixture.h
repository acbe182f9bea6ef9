// Boots the real game headless for a test: the engine with every module, the game's scenes,
// a seed and a fresh data folder. Load a scene, step frames, tap at world points, read the trace.
#pragma once

#include <memory>
#include <vector>

#include "platform/modules.h"
#include "support/engine_fixture.h"

namespace testing_support {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene by name (the game's own registry) and runs its first frame.
    void loadScene(const std::string& name);

    std::vector<std::unique_ptr<platform::EngineModule>> modules;
};

}  // namespace testing_support
