/*
 * Sizes the main camera to the screen on waking, then lets each late update raise the jolt's
 * offset back toward zero.
 */
#include "menu/camera_stats_script.h"

#include "audio/sounds_control.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/time.h"

void CameraStatsScript::awake() {
    const int w = platform::Screen::width();
    // Half the height over the width makes the view one unit wide: 1080 by 1920 gives 0.889, a
    // view 1.778 tall.
    if (auto* cam = platform::Camera::main(); cam && w > 0)
        cam->setOrthographicSize(static_cast<float>(platform::Screen::height()) / static_cast<float>(w) * 0.5f);
}

void CameraStatsScript::lateUpdate() {
    const float next = camY + kClimbPerFrame * platform::Time::timeScale();
    // Capped at 0, so the climb from -0.02 stops at rest.
    camY = next < 0 ? next : 0;
    if (transform().position().y != camY) place();
}

void CameraStatsScript::ShakeIt() {
    if (SoundsControl::instance) SoundsControl::instance->playWrongSound();
    camY = kJolt;
    place();
}

void CameraStatsScript::place() { transform().setPosition({transform().position().x, camY, -10}); }
