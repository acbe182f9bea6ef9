// Gamepads through SDL's game-controller API: every controller plugged in (before the start or
// later) is opened and its buttons become the game's keys — A confirms (Enter on the focused button,
// a tap in the play field without one), B is the back key, the d-pad moves the focus, and so does
// the left stick, one step each time it is pushed out past its dead zone.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <optional>

#include "platform/input.h"

namespace platform {

class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's game-controller subsystem; false (with a warning) when it cannot, and the game
    // plays on without gamepads.
    bool start();
    // Handles the event when it is a controller's; returns whether it was.
    bool handle(const SDL_Event& event);
    int connected() const { return static_cast<int>(open_.size()); }

    static std::optional<Key> gameKey(Uint8 controllerButton);
    // One stick axis moving to `value`: the arrow it gives when it is pushed out (nothing while it
    // stays out, nor on its way back). `held` is the axis's side (-1, 0, 1), kept between calls.
    static std::optional<Key> stickStep(int& held, bool horizontal, int value);

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID instance);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    std::map<SDL_JoystickID, std::array<int, 2>> sticks_;  // the left stick's side on x and y
};

}  // namespace platform
