#include "platform/modules.h"

#include "platform/animation_module.h"
#include "platform/interface_module.h"
#include "platform/local/local_ad_client.h"
#include "platform/local/local_game_service.h"
#include "platform/local/local_time_endpoint.h"
#include "platform/log.h"
#include "platform/online/online_game_service.h"
#include "platform/openal/audio_module.h"
#include "platform/physics.h"
#include "platform/render_module.h"
#include "platform/settings.h"
#include "platform/web.h"

namespace platform {
namespace {

// The game service of this run, chosen by the setting "gameService"; the local one is the default,
// "online" shares the leaderboard through the score server at the setting "scoreServer".
std::unique_ptr<EngineModule> createGameService(Engine& engine) {
    const std::string name = Settings::get("gameService");
    if (name == "online") return std::make_unique<OnlineGameService>(engine);
    if (!name.empty() && name != "local")
        logWarning("gameService \"" + name + "\" is not part of this build; using the local game service");
    return std::make_unique<LocalGameService>(engine);
}

}  // namespace

std::vector<std::unique_ptr<EngineModule>> installModules(Engine& engine, const ModuleOptions& options) {
    std::vector<std::unique_ptr<EngineModule>> modules;
    // Each backend adds its module here, in frame order: interface events, physics, animation,
    // audio, rendering.
    modules.push_back(std::make_unique<InterfaceModule>());
    // After the interface events, so a close pressed on the ad card is reported the same frame.
    modules.push_back(std::make_unique<LocalAdClient>(engine));
    // The game service; its screens, like the ad card, answer the same frame.
    modules.push_back(createGameService(engine));
    modules.push_back(createPhysicsModule(engine));
    modules.push_back(std::make_unique<AnimationModule>(engine));
    modules.push_back(std::make_unique<AudioModule>(engine, options.headless, options.mixHeadlessAudio));
    Web::setOpening(!options.headless);  // headless runs never start a browser
    if (options.headless) modules.push_back(std::make_unique<LocalTimeEndpoint>());  // nor the network
    modules.push_back(std::make_unique<RenderModule>());
    for (auto& m : modules) engine.addModule(m.get());
    return modules;
}

}  // namespace platform
