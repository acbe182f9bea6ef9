/*
 * Scales the backdrop to twice the main camera's orthographic size, or 1 without a camera.
 */
#include "snapshots/fond_pola_script.h"

#include "platform/render.h"

void FondPolaScript::awake() {
    const platform::Camera* camera = platform::Camera::main();
    const float halfHeight = camera ? camera->orthographicSize() : 0.5f;
    transform().setLocalScale({1, 2 * halfHeight, 0});
}
