/*
 * Doubles the orthographic size, which is half the view's height; 0.889 stands in without a
 * camera.
 */
#include "menu/scaler_script.h"

#include "platform/render.h"

void ScalerScript::awake() {
    const auto* camera = platform::Camera::main();
    const float halfHeight = camera ? camera->orthographicSize() : 0.889f;
    transform().setLocalScale({1, 2 * halfHeight, 0});
}
