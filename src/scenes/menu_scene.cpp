#include "scenes/menu_scene.h"

#include "menu/menu_control.h"
#include "scenes/transition_overlay_layout.h"

namespace scenes {

void layoutMenuScene(platform::Engine& engine) {
    addLastingObjects(engine);
    addScreenCamera(engine, {0.20f, 0.16f, 0.36f, 1});
    auto& control = engine.createObject("MenuControl").addComponent<MenuControl>();
    addScreenCanvas(engine, "CHARACTERS", [&control] { control.clickQuit(); });
    addTransitionOverlay(engine, false);
}

}  // namespace scenes
