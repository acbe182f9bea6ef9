// A small scene that exercises the loop before the game's own scenes exist: a walker that crosses
// the field, a delayed call, and a routine, all visible in the trace.
#pragma once

#include "platform/engine.h"

namespace scenes {

inline constexpr const char* kDemoScene = "EngineDemo";
void layoutDemoScene(platform::Engine& engine);

}  // namespace scenes
