// Every scene of the game, registered by name, and the one the application opens first.
#pragma once

#include <string>

#include "platform/engine.h"

namespace scenes {

void registerAll(platform::Engine& engine);
std::string firstSceneName();

}  // namespace scenes
