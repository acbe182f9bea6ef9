#include "scenes/demo_scene.h"

#include "scenes/demo_walker.h"

namespace scenes {

void layoutDemoScene(platform::Engine& engine) {
    auto& walker = engine.createObject("Walker");
    walker.transform().setLocalPosition({-0.7f, -0.177f, 0});
    auto& script = walker.addComponent<DemoWalker>();
    script.speed = 0.2f;
    script.turnAt = 0.3f;
}

}  // namespace scenes
