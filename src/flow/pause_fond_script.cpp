#include "flow/pause_fond_script.h"

#include "platform/render.h"
#include "platform/ui.h"

namespace {
constexpr float kFlashStep = 0.035f;
}

void PauseFondScript::awake() {
    if (!image) image = gameObject().getComponent<platform::Image>();
    const auto* camera = platform::Camera::main();
    const float h = camera ? camera->orthographicSize() : 0.889f;
    transform().setLocalScale({1, 2 * h, 0});
}

float PauseFondScript::getAlpha() const { return image ? image->color().a : 0; }

void PauseFondScript::death() {
    state = 10;
    if (pauseSprite) pauseSprite->setActive(false);
    if (image) image->setColor({1, 1, 1, 1});
    if (auto* panel = pausePanel()) panel->setActive(true);
}

// Per frame, not scaled: the flash lasts about 29 frames.
void PauseFondScript::update() {
    if (state != 10 || !image) return;
    const float alpha = image->color().a;
    if (alpha - kFlashStep > 0) {
        image->setColor({1, 1, 1, alpha - kFlashStep});
        return;
    }
    image->setColor({1, 1, 1, 0});
    state = 0;
    if (auto* panel = pausePanel()) panel->setActive(false);
}
