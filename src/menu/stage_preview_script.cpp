/*
 * Loads the stage pictures once, then picks them by stage number written as text, so stage 3 looks
 * up "3". An unknown number leaves the current picture in place.
 */
#include "menu/stage_preview_script.h"

#include "platform/resources.h"
#include "state/variables.h"

void StagePreviewScript::awake() {
    spriteRenderer = gameObject().getComponent<platform::SpriteRenderer>();
    spriteSheet = platform::Resources::loadAll("Stages/");
    changeStage(Variables::instance ? Variables::instance->quelleDecoOriginale : 3);
}

void StagePreviewScript::changeStage(int quel) {
    const auto it = spriteSheet.find(std::to_string(quel));
    if (spriteRenderer && it != spriteSheet.end()) spriteRenderer->setSprite(it->second);
}
