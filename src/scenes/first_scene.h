// The first scene: it creates the objects that live for the whole run (state, stage change, audio)
// and hands over to the game scene a tenth of a second later.
#pragma once

#include "platform/engine.h"

namespace scenes {

inline constexpr const char* kFirstScene = "FirstScene";

void layoutFirstScene(platform::Engine& engine);

}  // namespace scenes
