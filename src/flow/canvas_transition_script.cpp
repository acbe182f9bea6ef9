#include "flow/canvas_transition_script.h"

#include "platform/ui.h"

CanvasTransitionScript* CanvasTransitionScript::instance = nullptr;

namespace {
constexpr platform::Color kPanelColour{35 / 255.0f, 31 / 255.0f, 32 / 255.0f, 1};
}

void CanvasTransitionScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
}

void CanvasTransitionScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CanvasTransitionScript::reActive() {
    for (platform::GameObject* panel : {left, right, top, down}) {
        if (!panel) continue;
        if (auto* image = panel->getComponent<platform::Image>()) image->setColor(kPanelColour);
    }
}
