// The banner that tells the player progress is not being saved; it survives every scene load.
#pragma once

#include "platform/engine.h"

namespace scenes {

platform::GameObject& addSaveNotice(platform::Engine& engine);

}  // namespace scenes
