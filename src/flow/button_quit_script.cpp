#include "flow/button_quit_script.h"

#include "platform/input.h"
#include "platform/render.h"

namespace {

// H: the main camera's half-height; without a camera, the game camera's framing of the screen.
float halfHeight() {
    if (const auto* cam = platform::Camera::main()) return cam->orthographicSize();
    const int w = platform::Screen::width();
    return w > 0 ? 0.5f * static_cast<float>(platform::Screen::height()) / static_cast<float>(w) : 0.5f;
}

}  // namespace

void ButtonQuitScript::start() {
    const platform::Vec3 p = transform().position();
    transform().setPosition({p.x, halfHeight() - kBelowTop, 0});
}
