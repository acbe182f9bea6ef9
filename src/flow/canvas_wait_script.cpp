#include "flow/canvas_wait_script.h"

CanvasWaitScript* CanvasWaitScript::instance = nullptr;

void CanvasWaitScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    // Large enough to cover any screen, whatever the blocker's own rectangle.
    if (button) button->transform().setLocalScale({1000, 1000, 1});
}

void CanvasWaitScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

// The wheel turns in real time: a wait can happen while the game is paused.
void CanvasWaitScript::update() {
    if (!loadingWheel || !loadingWheel->activeInHierarchy()) return;
    auto& t = loadingWheel->transform();
    t.setLocalRotation(t.localRotation() + kWheelDegreesPerSecond * platform::Time::unscaledDeltaTime());
}

void CanvasWaitScript::Active() {
    if (button) button->setActive(true);
    if (loadingWheel) loadingWheel->setActive(true);
}

void CanvasWaitScript::Coupe() {
    if (button) button->setActive(false);
    if (loadingWheel) loadingWheel->setActive(false);
}

bool CanvasWaitScript::IsActive() const { return button && button->activeSelf(); }
