// "StatsScene": the upgrades screen, with its title, the coin counter, the back button and the
// transition overlay.
#pragma once

#include "platform/engine.h"
#include "scenes/screen_layout.h"

namespace scenes {

void layoutStatsScene(platform::Engine& engine);

}  // namespace scenes
