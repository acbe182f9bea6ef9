/*
 * Gives the object's image the configured sprite on waking, if valid.
 */
#include "flow/button_continue_script.h"

#include "platform/ui.h"

void ButtonContinueScript::awake() {
    if (!image) image = gameObject().getComponent<platform::Image>();
    if (image && sprite.valid()) image->setSprite(sprite);
}
