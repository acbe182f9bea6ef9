// The objects of the rewarded videos and pop-ups that survive every scene load: the rewarded-video
// controller, the pop-up dialog and the time source. Every scene that can come first adds them;
// later copies go.
#pragma once

#include "platform/engine.h"

namespace scenes {

void addRewardObjects(platform::Engine& engine);

}  // namespace scenes
