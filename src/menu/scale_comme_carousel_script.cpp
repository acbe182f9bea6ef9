/*
 * Sets the scale once, at awake: 100 times the fit factor.
 */
#include "menu/scale_comme_carousel_script.h"

#include "menu/carousel_script.h"

void ScaleCommeCarouselScript::awake() {
    const float s = 100 * CarouselScript::screenFit();
    transform().setLocalScale({s, s, 1});
}
