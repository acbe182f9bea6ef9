/*
 * Moves a tint towards its target colour one channel at a time, and names the resource folder of
 * the current stage.
 */
#include "scenery/teinte_decor.h"

#include "state/variables.h"

namespace decor {

namespace {

// Moves one channel a step towards its target, landing on it exactly.
void rapproche(float& valeur, float cible) {
    // Stopping at the target lets the exact comparison in avance() succeed: from 0.99 towards 1,
    // the step to 1.01 is cut to 1.
    if (valeur < cible) valeur = valeur + TeinteDecor::kPas >= cible ? cible : valeur + TeinteDecor::kPas;
    else if (valeur > cible) valeur = valeur - TeinteDecor::kPas <= cible ? cible : valeur - TeinteDecor::kPas;
}

}  // namespace

bool TeinteDecor::avance() {
    if (r == vecCouleur.x && g == vecCouleur.y && b == vecCouleur.z) return false;
    rapproche(r, vecCouleur.x);
    rapproche(g, vecCouleur.y);
    rapproche(b, vecCouleur.z);
    return true;
}

std::string dossierDecor(int stageSansEtat) {
    const int stage = Variables::instance ? Variables::instance->quelleDeco : stageSansEtat;
    return "Decors/Deco" + std::to_string(stage);
}

}  // namespace decor
