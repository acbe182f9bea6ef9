/*
 * Copies the rim's rotation on each update, doing nothing without one.
 */
#include "play/arceau_script.h"

void ArceauScript::update() {
    if (!arceau) return;
    targetRotation = arceau->transform().rotation();
    transform().setRotation(targetRotation);
}
