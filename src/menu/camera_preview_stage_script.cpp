/*
 * Copies the main camera's orthographic size once on waking, unless this camera is itself the main
 * one.
 */
#include "menu/camera_preview_stage_script.h"

#include "platform/render.h"

void CameraPreviewStageScript::awake() {
    auto* own = gameObject().getComponent<platform::Camera>();
    const auto* main = platform::Camera::main();
    if (own && main && own != main) own->setOrthographicSize(main->orthographicSize());
}
