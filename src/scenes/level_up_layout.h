// The stage-change object: added by the first scene and the game scene; the first one survives
// every scene load and the copies remove themselves.
#pragma once

#include "platform/engine.h"

namespace scenes {

void addLevelUpObject(platform::Engine& engine);

}  // namespace scenes
