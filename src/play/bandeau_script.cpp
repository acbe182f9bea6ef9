/*
 * Sets the banner's uniform scale once, on waking, from the screen's height-to-width ratio, taking
 * 16:9 when the width is not positive.
 */
#include "play/bandeau_script.h"

#include "platform/input.h"

float BandeauScript::scaleFor(float ratio) { return (ratio - 1.3333334f) * 0.25f / 0.99999988f + 1; }

void BandeauScript::awake() {
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    const float ratio = w > 0 ? h / w : 16.0f / 9.0f;
    scale = scaleFor(ratio);
    transform().setLocalScale({scale, scale, 1});
}
