// The pop-up dialog (one object for the whole run of the application) and a scene's wait overlay.
#pragma once

#include "platform/engine.h"

namespace scenes {

// "CanvasPopUp": its first child is the dialog's panel, hidden until a pop-up opens. A copy made
// by a later scene removes itself.
platform::GameObject& addPopUpDialog(platform::Engine& engine);

// "CanvasWait": the full-screen blocker and the loading wheel, both hidden.
platform::GameObject& addWaitOverlay(platform::Engine& engine);

namespace popup {
inline constexpr const char* kLeft = "PopUpButtonLeft";
inline constexpr const char* kRight = "PopUpButtonRight";
}  // namespace popup

}  // namespace scenes
