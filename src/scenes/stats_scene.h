// "StatsScene": the upgrades screen: the three ability cards with their texts, level pips and
// highlight, the action button strip, the title that doubles as the info banner, the coin counter,
// the purchase feedback, the back button and the transition overlay.
#pragma once

#include "platform/engine.h"
#include "scenes/screen_layout.h"

namespace scenes {

void layoutStatsScene(platform::Engine& engine);

}  // namespace scenes
