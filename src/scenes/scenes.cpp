#include "scenes/scenes.h"

#include "scenes/demo_scene.h"
#include "scenes/game_scene.h"

namespace scenes {

void registerAll(platform::Engine& engine) {
    engine.registerScene(kDemoScene, layoutDemoScene);
    registerGamePrefabs(engine);
    engine.registerScene(kGameScene, layoutGameScene);
}

std::string firstSceneName() { return kGameScene; }

}  // namespace scenes
