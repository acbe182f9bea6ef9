// The object that carries the game-wide state; a scene layout adds it, the first one survives.
#pragma once

#include "platform/engine.h"

namespace scenes {

void addVariablesObject(platform::Engine& engine);

}  // namespace scenes
