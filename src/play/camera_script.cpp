/*
 * Sizes the orthographic view on waking, then keeps the camera at an offset that hit() and
 * hitSmall() set and lateUpdate() brings back to zero. place() writes camX and camY to the
 * transform, overriding other moves of it.
 */
#include "play/camera_script.h"

#include "platform/input.h"
#include "platform/render.h"

using platform::Camera;
using platform::Time;
using platform::Vec3;

namespace {
constexpr float kDepth = -10;
constexpr float kReturnStep = 0.003f;

float screenHalfHeight() {
    const int w = platform::Screen::width();
    const int h = platform::Screen::height();
    // A 1080 by 1920 screen gives 0.5 × 1920 ÷ 1080, about 0.889.
    return w > 0 ? 0.5f * static_cast<float>(h) / static_cast<float>(w) : 0.5f;
}
}  // namespace

void CameraScript::awake() {
    camera_ = gameObject().getComponent<Camera>();
    if (camera_) camera_->setOrthographicSize(screenHalfHeight());
    place();
}

float CameraScript::halfHeight() {
    if (Camera* main = Camera::main()) return main->orthographicSize();
    return screenHalfHeight();
}

void CameraScript::hit() { kick(0.015f, 0.01f); }
void CameraScript::hitSmall() { kick(0.0075f, 0.005f); }

// A new kick replaces the one under way rather than adding to it.
void CameraScript::kick(float x, float y) {
    camX = x;
    camY = y;
    place();
}

void CameraScript::lateUpdate() {
    const float step = kReturnStep * Time::timeScale();
    // Clamped so it cannot overshoot: a 0.015 kick is gone in about five frames at time scale 1.
    camX = camX - step <= 0 ? 0 : camX - step;
    // The upward kick lasts one frame; a downward offset eases back.
    if (camY < 0) camY = camY + step >= 0 ? 0 : camY + step;
    else camY = 0;
    place();
}

void CameraScript::place() {
    const Vec3 target{camX, camY, kDepth};
    if (transform().position() != target) transform().setPosition(target);
}
