/*
 * Plays the refusal sound and dips the camera at once in ShakeIt(), then lets lateUpdate() raise
 * it again, touching only y.
 */
#include "play/camera_shake_screen_script.h"

#include "audio/sounds_control.h"

namespace {
constexpr float kDip = -0.02f;
constexpr float kReturnStep = 0.002f;
}  // namespace

void CameraShakeScreenScript::ShakeIt() {
    if (SoundsControl::instance) SoundsControl::instance->playWrongSound();
    camY = kDip;
    followY();
}

void CameraShakeScreenScript::lateUpdate() {
    const float next = camY + kReturnStep * platform::Time::timeScale();
    // Stops at zero, about ten frames after a dip at time scale 1.
    camY = next < 0 ? next : 0;
    followY();
}

void CameraShakeScreenScript::followY() {
    const platform::Vec3 p = transform().position();
    if (p.y != camY) transform().setPosition({p.x, camY, p.z});
}
