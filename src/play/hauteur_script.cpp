/*
 * Sets local y once, on waking, keeping x and forcing z to 1.
 */
#include "play/hauteur_script.h"

#include "play/camera_script.h"

void HauteurScript::awake() {
    const platform::Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, CameraScript::halfHeight() * hauteur / 75, 1});
}
