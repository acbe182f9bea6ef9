/*
 * Stretches once to twice the camera's half height, or 1.778 without a camera.
 */
#include "flow/game_over_fond_script.h"

#include "platform/render.h"

void GameOverFondScript::awake() {
    const auto* camera = platform::Camera::main();
    const float h = camera ? camera->orthographicSize() : 0.889f;
    transform().setLocalScale({1, 2 * h, 0});
}
