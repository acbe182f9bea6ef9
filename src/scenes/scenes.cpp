#include "scenes/scenes.h"

#include "scenes/demo_scene.h"

namespace scenes {

void registerAll(platform::Engine& engine) { engine.registerScene(kDemoScene, layoutDemoScene); }

std::string firstSceneName() { return kDemoScene; }

}  // namespace scenes
