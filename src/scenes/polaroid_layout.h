// The polaroid offer: "CanvasPola" with CanvasPolaScript, and its card "Pola" (inactive) — the
// dark backdrop, two turning glows, the instant photo of the offered item with its caption, and
// the "ButtonPolaWatch" and "ButtonPolaClose" buttons.
#pragma once

#include "platform/engine.h"

namespace scenes {

platform::GameObject& addPolaroidOffer(platform::Engine& engine);

}  // namespace scenes
