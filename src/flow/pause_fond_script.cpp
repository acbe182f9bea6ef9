#include "flow/pause_fond_script.h"

#include "platform/render.h"
#include "platform/ui.h"

namespace {
constexpr float kFlashStep = 0.035f;
constexpr float kGiftStep = 0.05f;
constexpr float kGiftAlpha = 0.75f;
constexpr platform::Color kPauseLook{0, 0, 0, 178 / 255.0f};
}  // namespace

void PauseFondScript::awake() { takeImage(); }

// Its own image, and a height that covers the screen: the object's rectangle is one unit square.
void PauseFondScript::takeImage() {
    if (!image) image = gameObject().getComponent<platform::Image>();
    const auto* camera = platform::Camera::main();
    const float h = camera ? camera->orthographicSize() : 0.889f;
    transform().setLocalScale({1, 2 * h, 0});
}

float PauseFondScript::getAlpha() const { return image ? image->color().a : 0; }

void PauseFondScript::death() {
    state = 10;
    if (pauseSprite) pauseSprite->setActive(false);
    // The panel may never have been shown yet (a run lost before any pause).
    if (!image) takeImage();
    if (image) image->setColor({1, 1, 1, 1});
    if (auto* panel = pausePanel()) panel->setActive(true);
}

void PauseFondScript::activationGift() {
    if (pauseSprite) pauseSprite->setActive(false);
    if (!image) takeImage();
    state = 20;
    if (image) image->setColor({0, 0, 0, 0});
    if (auto* panel = pausePanel()) panel->setActive(true);
}

void PauseFondScript::finGift() { state = 21; }

// Per frame, not scaled by the frame time: the flash lasts about 29 frames, the gift backdrop 15
// frames each way.
void PauseFondScript::update() {
    if (!image) return;
    if (state == 10) stepDeathFlash();
    else if (state == 20) stepGiftIn();
    else if (state == 21) stepGiftOut();
}

void PauseFondScript::stepGiftIn() {
    const float alpha = image->color().a;
    if (alpha + kGiftStep < kGiftAlpha) image->setColor({0, 0, 0, alpha + kGiftStep});
    else image->setColor({0, 0, 0, kGiftAlpha});
}

// Back to the pause look, ready for the next pause.
void PauseFondScript::stepGiftOut() {
    const float alpha = image->color().a;
    if (alpha - kGiftStep > 0) {
        image->setColor({0, 0, 0, alpha - kGiftStep});
        return;
    }
    state = 0;
    if (auto* panel = pausePanel()) panel->setActive(false);
    if (pauseSprite) pauseSprite->setActive(true);
    image->setColor(kPauseLook);
}

void PauseFondScript::stepDeathFlash() {
    const float alpha = image->color().a;
    if (alpha - kFlashStep > 0) {
        image->setColor({1, 1, 1, alpha - kFlashStep});
        return;
    }
    image->setColor({1, 1, 1, 0});
    state = 0;
    if (auto* panel = pausePanel()) panel->setActive(false);
}
