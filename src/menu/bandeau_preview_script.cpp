/*
 * Sets the banner's height once, keeping its x: a carousel scale of 1.1 lifts it by 0.55.
 */
#include "menu/bandeau_preview_script.h"

#include "menu/carousel_script.h"

void BandeauPreviewScript::awake() {
    if (!carousel) return;
    const auto p = transform().position();
    const float y = carousel->transform().position().y + carousel->getScale() * 0.55f / 1.1f;
    transform().setPosition({p.x, y, 0});
}
