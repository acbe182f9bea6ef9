/*
 * Moves one mode layer's opacity a step towards 1 or 0, switching layers off when a fade ends.
 */
#include "scenery/deco_fond_script.h"

namespace decor {

namespace {
constexpr float kFondu = 0.02f;
}

void fondu(platform::SpriteRenderer& couche, bool marche, platform::SpriteRenderer* principal, bool garderPrincipal) {
    if (!couche.enabled()) return;
    const float alpha = couche.color().a;
    if (marche) {
        if (alpha + kFondu < 1) {
            couche.setAlpha(alpha + kFondu);
        } else if (alpha != 1) {
            // Setting exactly 1 makes the test above fail on later steps, so the principal layer
            // is hidden once per fade.
            couche.setAlpha(1);
            if (principal && !garderPrincipal) principal->setEnabled(false);
        }
    } else if (alpha - kFondu > 0) {
        couche.setAlpha(alpha - kFondu);
    } else if (alpha != 0) {
        couche.setAlpha(0);
        couche.setEnabled(false);
    }
}

}  // namespace decor
