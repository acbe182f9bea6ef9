/*
 * Ties the keyboard focus and the event system to the engine's frame, and fills two driver hooks
 * for as long as the module lives.
 */
#include "platform/interface_module.h"

#include "platform/driver.h"
#include "platform/input.h"
#include "platform/keyboard_focus.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {

InterfaceModule::InterfaceModule() {
    EventSystem::reset();
    KeyboardFocus::reset();
    auto& hooks = driverHooks();
    hooks.press = [](const std::string& name) { return EventSystem::queueClick(name); };
    hooks.worldToScreen = [](Vec2 world) {
        if (Camera* cam = Camera::main()) return cam->worldToScreenPoint(Vec3{world.x, world.y, 0}).xy();
        // No camera yet: the game's framing, a field one unit wide centred on the origin.
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // On a 1080 by 1920 screen, world (0, 0) gives (540, 960).
        return Vec2{(world.x + 0.5f) * w, h * 0.5f + world.y * w};
    };
}

InterfaceModule::~InterfaceModule() {
    auto& hooks = driverHooks();
    hooks.press = nullptr;
    hooks.worldToScreen = nullptr;
    EventSystem::reset();
    KeyboardFocus::reset();
}

void InterfaceModule::beginFrame() {
    // Keys first: a tap they make begins in this frame, in time for the event system to see it.
    KeyboardFocus::processFrame();
    EventSystem::processFrame();
}

}  // namespace platform
