/*
 * Moves one copy of a drifting strip per call and gives the second copy its starting x.
 */
#include "scenery/deco_derive_script.h"

namespace decor {

void deriveCopie(platform::Transform& copie, float pas, float largeur, bool versLaGauche) {
    platform::Vec3 p = copie.position();
    p.x += pas;
    p.z = 0;
    if (largeur > 0) {
        // With largeur 10, -10.25 becomes 9.75: adding two widths keeps the overshoot, so no gap
        // opens between the copies.
        if (versLaGauche && p.x <= -largeur) p.x += 2 * largeur;
        if (!versLaGauche && p.x >= largeur) p.x -= 2 * largeur;
    }
    copie.setPosition(p);
}

float xSecondeCopie(SecondeCopie seconde, float xPremiere, float largeur) {
    switch (seconde) {
        case SecondeCopie::avantLaPremiere: return xPremiere - largeur;
        case SecondeCopie::aGauche: return -largeur;
        default: return largeur;
    }
}

}  // namespace decor
