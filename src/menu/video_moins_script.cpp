/*
 * Fires one animator trigger, fetching the animator first if awake has not run yet.
 */
#include "menu/video_moins_script.h"

#include "platform/animation.h"

void VideoMoinsScript::awake() {
    if (!animator) animator = gameObject().getComponent<platform::Animator>();
}

void VideoMoinsScript::up() {
    if (!animator) awake();
    if (animator) animator->setTrigger(kTrigger);
}
