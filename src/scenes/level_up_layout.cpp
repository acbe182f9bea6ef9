/*
 * Creates one object and attaches its script; nothing else is configured here.
 */
#include "scenes/level_up_layout.h"

#include "flow/canvas_level_up_script.h"

namespace scenes {

void addLevelUpObject(platform::Engine& engine) {
    engine.createObject("CanvasLevelUp").addComponent<CanvasLevelUpScript>();
}

}  // namespace scenes
