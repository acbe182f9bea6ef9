// The timed gift's objects: its button on the start screen, the time source that survives every
// scene load, and the coin shower of the game scene (the gift's and the double-coins reward's).
#pragma once

#include "platform/engine.h"

namespace scenes {

// "ButtonGift" in the start screen's top-left corner with its count-down label under it.
platform::GameObject& addGiftButton(platform::Engine& engine, platform::GameObject& startScreen, float halfHeight);

// "TimeManager": a later copy (another scene's) removes itself.
void addTimeManager(platform::Engine& engine);

// "GiftCoins" and its canvas above the pause panel, whose background darkens the screen; the
// coins fly to the coin counter's icon.
void addGiftShower(platform::Engine& engine, platform::GameObject& pausePanel, float halfHeight);

// The pool's shower coin ("Coins"): an interface picture, so it shows above the darkened screen.
platform::GameObject& buildShowerCoin(platform::Engine& engine);

}  // namespace scenes
