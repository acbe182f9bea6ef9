/*
 * Ties scene names to the functions that lay them out, so the engine can find a layout by name;
 * the game's prefabs are registered just ahead of the game scene.
 */
#include "scenes/scenes.h"

#include "scenes/demo_scene.h"
#include "scenes/first_scene.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/options_scene.h"
#include "scenes/stats_scene.h"

namespace scenes {

void registerAll(platform::Engine& engine) {
    engine.registerScene(kDemoScene, layoutDemoScene);
    registerGamePrefabs(engine);
    engine.registerScene(kGameScene, layoutGameScene);
    engine.registerScene(kFirstScene, layoutFirstScene);
    engine.registerScene(kMenuScene, layoutMenuScene);
    engine.registerScene(kStatsScene, layoutStatsScene);
    engine.registerScene(kOptionsScene, layoutOptionsScene);
}

std::string firstSceneName() { return kFirstScene; }

}  // namespace scenes
