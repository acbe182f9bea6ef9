// The disco and play effects of the game scene, as an editor would hold them: the disco background
// over the stage background, the mirror ball and its light spots, the stage progress bar on the
// in-match overlay, the confetti shower of the game-over panel, and the pool sizes they need.
#pragma once

#include "platform/engine.h"

class AiguilleScript;
class BouleEtFacetteScript;
class BouleScript;
class CotillonScript;
class FondDiscoScript;
class GameControl;

namespace scenes {

struct EffectsLayout {
    FondDiscoScript* fondDisco = nullptr;
    BouleScript* boule = nullptr;
    BouleEtFacetteScript* facettes = nullptr;
    AiguilleScript* aiguille = nullptr;
    CotillonScript* cotillons = nullptr;  // nullptr when the scene has no game-over panel
};

// Lays the effects out once the rest of the game scene is built and `game`'s references are wired.
EffectsLayout layoutEffects(platform::Engine& engine, GameControl& game);

}  // namespace scenes
