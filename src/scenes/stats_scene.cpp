#include "scenes/stats_scene.h"

#include "menu/stats_script.h"
#include "scenes/transition_overlay_layout.h"

namespace scenes {

void layoutStatsScene(platform::Engine& engine) {
    addLastingObjects(engine);
    addScreenCamera(engine, {0.12f, 0.22f, 0.34f, 1});
    auto& control = engine.createObject("StatsScript").addComponent<StatsScript>();
    addScreenCanvas(engine, "UPGRADES", [&control] { control.clickQuit(); });
    addTransitionOverlay(engine, false);
}

}  // namespace scenes
