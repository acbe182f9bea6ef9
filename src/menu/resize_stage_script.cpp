/*
 * Waits for the stage's price to reach 0, then sets the size once and stops checking.
 */
#include "menu/resize_stage_script.h"

#include "platform/ui.h"
#include "state/variables.h"

void ResizeStageScript::update() {
    if (ready || !Variables::instance || Variables::instance->getDecoPrice(quel) != 0) return;
    if (auto* rect = gameObject().getComponent<platform::RectTransform>()) rect->setSizeDelta({width, height});
    ready = true;
}
