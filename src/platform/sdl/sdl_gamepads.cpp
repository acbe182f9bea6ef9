/*
 * Turns SDL controller events into key presses for InputState. Device events keep open_ in step
 * with what is plugged in, and button and stick events count only while their controller is in
 * that map. Each stick axis remembers its side in sticks_, so a push gives one key press and not a
 * stream of them.
 */
#include "platform/sdl/sdl_gamepads.h"

#include <string>

#include "platform/log.h"

namespace platform {
namespace {

// Of the axis's 32767: pushed out past this, the stick steps; back within that, it is at rest again.
constexpr int kStickPushed = 20000;
// The gap between the two thresholds keeps a stick trembling around 20000 from stepping again and
// again.
constexpr int kStickAtRest = 10000;

}  // namespace

SdlGamepads::~SdlGamepads() {
    for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
    open_.clear();
    // Only a start that succeeded is undone, after the controllers are closed.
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
        case SDL_CONTROLLER_BUTTON_START: return Key::Escape;  // pauses and resumes, as a pad's Start does
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

std::optional<Key> SdlGamepads::stickStep(int& held, bool horizontal, int value) {
    const int side = value > kStickPushed ? 1 : value < -kStickPushed ? -1 : 0;
    if (side == 0) {
        // Between the thresholds held stays as it was. Values 21000, 15000, 25000 give one step,
        // because 15000 does not reset the side; after 9000 the next push steps again.
        if (value > -kStickAtRest && value < kStickAtRest) held = 0;
        return std::nullopt;
    }
    // A swing straight to the other side differs from held and so steps without passing through
    // rest.
    if (side == held) return std::nullopt;
    held = side;
    // SDL's y axis points down.
    if (horizontal) return side > 0 ? Key::Right : Key::Left;
    return side > 0 ? Key::Down : Key::Up;
}

void SdlGamepads::open(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // The id is negative for an index that is no longer valid, and a controller already open is
    // not opened twice.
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
    // The stick's sides go with the controller.
    sticks_.erase(instance);
    log("gamepad disconnected");
}

bool SdlGamepads::handle(const SDL_Event& e) {
    switch (e.type) {
        // SDL puts a device index in which for an added controller but an instance id for a
        // removed one, hence the different parameters of open and close.
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto key = gameKey(e.cbutton.button); key && open_.count(e.cbutton.which)) InputState::keyDown(*key);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const bool horizontal = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!open_.count(e.caxis.which) || (!horizontal && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)) return true;
            int& held = sticks_[e.caxis.which][horizontal ? 0 : 1];
            if (const auto key = stickStep(held, horizontal, e.caxis.value)) InputState::keyDown(*key);
            return true;
        }
        // Claimed without effect, so that the caller does not pass them on as other input.
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERDEVICEREMAPPED: return true;
        default: return false;
    }
}

}  // namespace platform
