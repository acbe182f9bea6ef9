// The engine modules of this build (physics, animation, interface events, audio, rendering), in
// the order the frame calls them. The application and the test fixtures install the same set.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine.h"

namespace platform {

struct ModuleOptions {
    bool headless = true;
    // Headless, the loopback device mixes only for a mix tap unless this asks for it always.
    bool mixHeadlessAudio = false;
};

// Creates and adds every module to `engine`; the returned list owns them and must outlive the
// engine's frames (destroy it after engine.destroyAll()).
std::vector<std::unique_ptr<EngineModule>> installModules(Engine& engine, const ModuleOptions& options);

}  // namespace platform
