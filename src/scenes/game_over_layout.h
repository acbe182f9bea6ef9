// The game scene's game-over panel (hidden until the run is lost, or shown at once with reload
// code 10), the in-play new-best badge, and the object that pays the double-coins reward.
#pragma once

#include "platform/engine.h"

class GameOverScript;

namespace scenes {

// Returns the panel's canvas object ("CanvasGameOver", inactive) and its script in `script`.
platform::GameObject& addGameOverLayout(platform::Engine& engine, GameOverScript*& script);

// Names of the panel's buttons, for scripts and tests ("press NAME").
namespace gameover {
inline constexpr const char* kContinue = "ButtonContinue";
inline constexpr const char* kNoThanks = "ButtonNoThanks";
inline constexpr const char* kQuit = "ButtonQuit";
inline constexpr const char* kRestart = "ButtonRestart";
inline constexpr const char* kDoubleCoins = "DoubleCoins";
inline constexpr const char* kUpgrades = "ButtonUpgradesGameOver";
inline constexpr const char* kOptions = "ButtonOptionsGameOver";
inline constexpr const char* kMenu = "ButtonMenuGameOver";
}  // namespace gameover

}  // namespace scenes
