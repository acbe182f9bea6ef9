/*
 * Loads picture 0 of the current stage's "Fonds" folder when created, with stage 3 when there is
 * no Variables.
 */
#include "play/fond_script.h"

#include "platform/render.h"
#include "platform/resources.h"
#include "state/variables.h"

void FondScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    const int stage = Variables::instance ? Variables::instance->quelleDeco : 3;
    if (spriteRenderer) spriteRenderer->setSprite(platform::Resources::load("Fonds/Fond" + std::to_string(stage) + "/0"));
}
