// Pieces that the menu, upgrades and options screens share: the camera, the screen's canvas with
// its title, coin counter and back button, and the objects every scene adds.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"

namespace scenes {

// The state object and the audio players (the first of each survives, later copies go).
void addLastingObjects(platform::Engine& engine);

// "Main Camera", framing a field one unit wide; `background` is the clear colour.
void addScreenCamera(platform::Engine& engine, platform::Color background);

// "Canvas" with the title, the coin counter ("CoinsUI") and the back button ("ButtonBack") that
// calls `back`. Returns the canvas, for the screen's own elements.
platform::GameObject& addScreenCanvas(platform::Engine& engine, const std::string& title, std::function<void()> back);

// The three screens of the menus, each with its own controller.
inline constexpr const char* kMenuScene = "MenuScene";
inline constexpr const char* kStatsScene = "StatsScene";
inline constexpr const char* kOptionsScene = "OptionsScene";

}  // namespace scenes
