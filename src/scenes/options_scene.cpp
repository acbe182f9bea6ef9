#include "scenes/options_scene.h"

#include "menu/options_control.h"
#include "scenes/transition_overlay_layout.h"

namespace scenes {

void layoutOptionsScene(platform::Engine& engine) {
    addLastingObjects(engine);
    addScreenCamera(engine, {0.16f, 0.24f, 0.26f, 1});
    auto& control = engine.createObject("OptionsControl").addComponent<OptionsControl>();
    addScreenCanvas(engine, "OPTIONS", [&control] { control.clickRetour(); });
    addTransitionOverlay(engine, false);
}

}  // namespace scenes
