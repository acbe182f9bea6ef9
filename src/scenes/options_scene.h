// "OptionsScene": the options screen, with its title, the coin counter, the back button and the
// transition overlay.
#pragma once

#include "platform/engine.h"
#include "scenes/screen_layout.h"

namespace scenes {

void layoutOptionsScene(platform::Engine& engine);

}  // namespace scenes
