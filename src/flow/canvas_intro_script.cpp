#include "flow/canvas_intro_script.h"

#include "platform/animation.h"

void CanvasIntroScript::awake() {
    if (!animator) animator = gameObject().getComponent<platform::Animator>();
}

void CanvasIntroScript::click() {
    if (animator) animator->setTrigger("finCanvasIntro");
    else fin();  // no closing animation: the screen goes at once
}

void CanvasIntroScript::fin() { gameObject().setActive(false); }
