// "MenuScene": the shop of characters and weapons, with its title, the coin counter, the back
// button and the transition overlay.
#pragma once

#include "platform/engine.h"
#include "scenes/screen_layout.h"

namespace scenes {

void layoutMenuScene(platform::Engine& engine);

}  // namespace scenes
