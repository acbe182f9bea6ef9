#include "menu/validation_script.h"

#include "audio/sounds_control.h"
#include "platform/render.h"
#include "platform/ui.h"

void ValidationScript::awake() { takeImage(); }

// Its own image, stretched over the screen's height: the object's rectangle is one unit square.
void ValidationScript::takeImage() {
    if (!image) image = gameObject().getComponent<platform::Image>();
    const auto* camera = platform::Camera::main();
    const float halfHeight = camera ? camera->orthographicSize() : 0.889f;
    transform().setLocalScale({1, 2 * halfHeight, 0});
}

void ValidationScript::death() {
    state = kFading;
    if (!image) takeImage();
    if (image) {
        image->setEnabled(true);
        image->setColor({1, 1, 1, 1});
    }
    if (SoundsControl::instance) SoundsControl::instance->playValidationSound();
}

// Per frame, not scaled by the frame time.
void ValidationScript::update() {
    if (state != kFading || !image) return;
    const float alpha = image->color().a;
    if (alpha - kFadeStep > 0) {
        image->setAlpha(alpha - kFadeStep);
        return;
    }
    image->setAlpha(0);
    state = 0;
    image->setEnabled(false);
}
