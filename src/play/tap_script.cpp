/*
 * Lowers the opacity by 0.03 an update, jumping back to 1 on the 34th.
 */
#include "play/tap_script.h"

#include "platform/ui.h"

void TapScript::start() {
    if (!image) image = gameObject().getComponent<platform::Image>();
    if (image) image->setAlpha(val);
}

void TapScript::update() {
    val -= 0.03f;
    if (val <= 0) val = 1;
    if (image) image->setAlpha(val);
}
