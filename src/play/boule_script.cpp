#include "play/boule_script.h"

#include "platform/animation.h"
#include "play/camera_script.h"

float BouleScript::ballHeight() {
    const float h = CameraScript::halfHeight();
    return (2 * h / 120) * 81 - h;
}

void BouleScript::awake() {
    if (!animator) animator = gameObject().getComponent<platform::Animator>();
    transform().setPosition({0, ballHeight(), transform().position().z});
}

void BouleScript::activation() {
    if (!animator) return;
    // A "finBoule" left over from a disco that ended before the ball came down must not send the
    // new descent straight back up.
    animator->resetTrigger("finBoule");
    animator->play("BouleStart");
}

void BouleScript::desactivation() {
    if (animator) animator->setTrigger("finBoule");
}
