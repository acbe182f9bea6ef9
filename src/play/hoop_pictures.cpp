/*
 * Loads a hoop piece's picture for the current quelleDeco, or for stage 3 when there is no
 * Variables instance; without a sprite renderer it loads nothing and returns null.
 */
#include "play/hoop_pictures.h"

#include "platform/render.h"
#include "platform/resources.h"
#include "state/variables.h"

namespace hoop {

platform::SpriteRenderer* showPiece(platform::GameObject& object, const std::string& name) {
    auto* renderer = object.getComponent<platform::SpriteRenderer>();
    const int stage = Variables::instance ? Variables::instance->quelleDeco : 3;
    if (renderer) renderer->setSprite(platform::Resources::load("Paniers/Panier" + std::to_string(stage) + name));
    return renderer;
}

}  // namespace hoop
