#include "platform/modules.h"

namespace platform {

std::vector<std::unique_ptr<EngineModule>> installModules(Engine& engine, const ModuleOptions& options) {
    (void)options;
    std::vector<std::unique_ptr<EngineModule>> modules;
    // Each backend adds its module here, in frame order: interface events, physics, animation,
    // audio, rendering.
    for (auto& m : modules) engine.addModule(m.get());
    return modules;
}

}  // namespace platform
