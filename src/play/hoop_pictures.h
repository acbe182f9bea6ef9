// The hoop's pictures come from the current stage's folder "Paniers/Panier<stage>".
#pragma once

#include <string>

#include "platform/game_object.h"

namespace platform {
class SpriteRenderer;
}

namespace hoop {

// Shows "Paniers/Panier" + stage + name on the object's sprite renderer; returns the renderer.
platform::SpriteRenderer* showPiece(platform::GameObject& object, const std::string& name);

}  // namespace hoop
