#include "platform/sdl/sdl_gamepads.h"

#include <string>

#include "platform/log.h"

namespace platform {

SdlGamepads::~SdlGamepads() {
    for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logWarning(std::string("no gamepads: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    // Controllers already plugged in arrive as "added" events with the first pump.
    return true;
}

std::optional<Key> SdlGamepads::gameKey(Uint8 controllerButton) {
    switch (controllerButton) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Confirm;
        case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

void SdlGamepads::open(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || open_.count(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        logWarning(std::string("cannot open the gamepad: ") + SDL_GetError());
        return;
    }
    open_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    log(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlGamepads::close(SDL_JoystickID instance) {
    const auto it = open_.find(instance);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    log("gamepad disconnected");
}

bool SdlGamepads::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto key = gameKey(e.cbutton.button); key && open_.count(e.cbutton.which)) InputState::keyDown(*key);
            return true;
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEREMAPPED: return true;
        default: return false;
    }
}

}  // namespace platform
