/*
 * Shows a swing's halo with the current weapon's three pictures. activation() picks the pictures
 * and restores full opacity, then fixedUpdate() lowers the alpha of both renderers step by step
 * and finally switches them off. The fade runs for as long as haloFront is enabled.
 */
#include "play/halo_script.h"

#include "platform/picture_preloader.h"
#include "platform/resources.h"
#include "state/variables.h"

using platform::Color;

void HaloScript::awake() {
    const auto* vars = Variables::instance;
    const std::string folder = "Weapons/" + (vars ? vars->getStringWeapon(vars->quelleWeapon) : std::string()) + "/halo/";
    sprite0 = platform::Resources::load(folder + "01");
    sprite1 = platform::Resources::load(folder + "02");
    sprite2 = platform::Resources::load(folder + "03");
    for (const auto* sprite : {&sprite0, &sprite1, &sprite2}) platform::preloadPicture(*sprite);  // the first swing shows them
    if (haloBack) haloBack->setEnabled(false);
    if (haloFront) haloFront->setEnabled(false);
}

void HaloScript::activation(int quel) {
    if (!haloBack || !haloFront) return;
    haloBack->setEnabled(true);
    haloFront->setEnabled(true);
    if (quel == 1) {
        haloBack->setSprite(sprite1);
        haloFront->setSprite(sprite0);
    } else {
        haloBack->setEnabled(false);
        haloFront->setSprite(sprite2);
    }
    haloBack->setColor(Color::white());
    haloFront->setColor(Color::white());
}

void HaloScript::fixedUpdate() {
    if (!haloBack || !haloFront || !haloFront->enabled()) return;
    // The drop follows the time scale: 0.1 a step at scale 1, but 0.05 at scale 0.5, where the
    // fade takes about twenty steps.
    const float drop = 0.1f * platform::Time::timeScale();
    // haloBack's alpha counts for both renderers, even when activation() has left haloBack
    // disabled.
    const float next = haloBack->color().a - drop;
    if (next <= 0) {
        haloBack->setAlpha(0);
        haloFront->setAlpha(0);
        haloBack->setEnabled(false);
        haloFront->setEnabled(false);
        return;
    }
    haloBack->setAlpha(next);
    haloFront->setAlpha(next);
}
