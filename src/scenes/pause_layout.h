// The game scene's pause panel: its background (the pause look, the white flash of a lost run and
// the coin shower's backdrop) and the pause picture. Hidden until the match controller shows it.
#pragma once

#include "platform/engine.h"

namespace scenes {

// "CanvasPause", inactive; its first child carries PauseFondScript.
platform::GameObject& addPauseLayout(platform::Engine& engine);

}  // namespace scenes
