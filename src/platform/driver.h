// What the headless driver asks of the subsystems: each one that can answer a script command
// fills in its hook when it starts. An empty hook means the command is not available in this build.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/math.h"

namespace platform {

struct DriverHooks {
    // "press NAME": clicks the interface button on the object NAME; false when there is none.
    std::function<bool(const std::string& name)> press;
    // "ads MODE": the ad stand-in's behaviour from now on.
    std::function<void(const std::string& mode)> ads;
    // "time N" / "time off": the time endpoint answers N seconds from now on, or is unreachable.
    std::function<void(std::optional<long> seconds)> time;
    // "service fail" / "service ok": the game service refuses sign-in (and signs the player out)
    // from now on / lets the player sign in again.
    std::function<void(bool reachable)> service;
    // World point → screen pixels, through the main camera.
    std::function<Vec2(Vec2 world)> worldToScreen;
    // --dump-state: sections by owner name ("Variables", "GameControl", ...), each a JSON object
    // of that object's fields by their own names. An owner removes its section when it goes.
    std::map<std::string, std::function<nlohmann::ordered_json()>> dumpState;
    // --autoplay: called before every frame to play as a person would.
    std::function<void()> autoplay;
};

DriverHooks& driverHooks();

}  // namespace platform
