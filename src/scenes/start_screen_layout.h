// The game scene's start screen (logo, "TAP TO PLAY", the menu, upgrades and options buttons, and
// its closing animation) and the animations of the in-match overlay.
#pragma once

#include "platform/engine.h"

class GameControl;

namespace scenes {

// "CanvasIntro" with CanvasIntroScript and its animator; the buttons call the controller's
// start-screen operations. Returns the screen's root, for the controller's `canvasIntro`.
platform::GameObject& addStartScreen(platform::Engine& engine, GameControl& control);

// The in-match overlay's animator on `canvasJeu` (with CanvasJeuScript if it has none):
// "envoiCanvasJeu" pops every direct child up from nothing to the scale the layout gave it;
// "pretCanvasJeu" gives them that scale at once. Call it once the overlay's children are built.
void addCanvasJeuAnimations(platform::GameObject& canvasJeu);

// Lengths of the animations, in game seconds.
inline constexpr float kFinCanvasIntroLength = 0.4f;
inline constexpr float kEnvoiCanvasJeuLength = 0.45f;

}  // namespace scenes
