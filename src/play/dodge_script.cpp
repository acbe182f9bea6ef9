/*
 * Runs the banner as a small state machine. Activation() flattens it to zero height and raises
 * `lance`; the next update() starts the opening, and later frames grow it, shake it and flatten it
 * again. Opening and closing advance per frame, while the shake is timed by fixedUpdate(), which
 * counts `temps` only in state 2. The singleton is claimed in awake() and released in onDestroy().
 */
#include "play/dodge_script.h"

#include "platform/random.h"
#include "platform/trace.h"
#include "platform/ui.h"

using platform::Random;

DodgeScript* DodgeScript::instance = nullptr;

namespace {
// Height gained or lost per frame: it opens 0.4, 0.8, then exactly 1.
constexpr float kGrow = 0.4f;
constexpr int kShakeSteps = 30;
}  // namespace

void DodgeScript::awake() {
    if (instance && instance != this) {
        // A duplicate goes away without touching `instance`, which onDestroy() clears only for its
        // owner.
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    if (!image) image = gameObject().getComponent<platform::Image>();
    const platform::Vec3 rest = transform().localPosition();
    posX = rest.x;
    posY = rest.y;
}

void DodgeScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void DodgeScript::setScaleY(float y) {
    const platform::Vec3 s = transform().localScale();
    transform().setLocalScale({s.x, y, s.z});
}

void DodgeScript::Activation() {
    lance = true;
    transform().setLocalScale({1, 0, 1});
    state = 0;
    temps = 0;
    platform::Trace::event("dodge");
}

void DodgeScript::update() {
    if (lance) {
        lance = false;
        state = 1;
        return;
    }
    const float scaleY = transform().localScale().y;
    if (state == 1) {
        if (image) image->setEnabled(true);
        if (scaleY + kGrow >= 1) {
            setScaleY(1);
            state = 2;
        } else {
            setScaleY(scaleY + kGrow);
        }
    } else if (state == 2) {
        if (temps < kShakeSteps) {
            // Jitters again when the step count is a multiple of `move`, redrawn from 3 to 6 and
            // so never a zero divisor.
            if (temps % move == 0) {
                move = Random::range(3, 7);
                const float dx = Random::range(-0.005f, 0.005f);
                const float dy = Random::range(-0.0025f, 0.0025f);
                transform().setLocalPosition({posX + dx, posY + dy, transform().localPosition().z});
            }
        } else if (scaleY - kGrow <= 0) {
            setScaleY(0);
            if (image) image->setEnabled(false);
            state = 3;
        } else {
            setScaleY(scaleY - kGrow);
        }
    }
}

void DodgeScript::fixedUpdate() {
    if (state == 2) temps += 1;
}
