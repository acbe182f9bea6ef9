// The photo of the lost run on the game-over panel: "PhotoCanvas" over the panel with "Photo"
// (a raw image with ScreenshotScript) in its paper border, the line that says where a saved photo
// went, and the panel's "ButtonScreenshot" and "ButtonShare" wired to save it.
#pragma once

#include "platform/engine.h"

class GameOverScript;

namespace scenes {

void addPhoto(platform::Engine& engine, platform::GameObject& panel, GameOverScript& gameOver);

}  // namespace scenes
