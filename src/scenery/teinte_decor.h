// The tint that the scenery's animals, mists and lights share: disco turns them a cold blue,
// slow motion a dull grey, and the end of either brings them back to white. The mode switches
// only set the target; the element moves towards it a little each frame.
#pragma once

#include <string>

#include "platform/render.h"

namespace decor {

struct TeinteDecor {
    static constexpr float kPas = 0.02f;  // per frame and channel
    static constexpr platform::Vec3 kBlanc{1, 1, 1};
    static constexpr platform::Vec3 kDisco{169 / 255.0f, 189 / 255.0f, 255 / 255.0f};
    static constexpr platform::Vec3 kRalenti{169 / 255.0f, 169 / 255.0f, 169 / 255.0f};

    float r = 1, g = 1, b = 1;
    platform::Vec3 vecCouleur = kBlanc;

    // One step towards the target; false (and nothing touched) when already there.
    bool avance();
    platform::Color couleur(float alpha = 1) const { return {r, g, b, alpha}; }
};

// "Decors/Deco" + the current stage, the folder every scenery picture comes from; a scenery
// element outside a game (no state object) shows the stage it was drawn for.
std::string dossierDecor(int stageSansEtat);

}  // namespace decor
