// "OptionsScene": the options screen: music, sounds, fullscreen and privacy-policy buttons under
// the title, the coin counter, the back button and the transition overlay.
#pragma once

#include "platform/engine.h"
#include "scenes/screen_layout.h"

namespace scenes {

void layoutOptionsScene(platform::Engine& engine);

}  // namespace scenes
