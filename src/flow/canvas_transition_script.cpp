#include "flow/canvas_transition_script.h"

#include "platform/render.h"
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

void CanvasTransitionScript::fermeture(const std::string& ou) {
    close = true;
    open = false;
    ouVaNous = ou;
    const auto* cam = platform::Camera::main();
    const float h = cam ? cam->orthographicSize() : 0.889f;
    const float w = cam ? h * cam->aspect() : 0.5f;
    auto placeX = [](platform::GameObject* panel, float x) {
        if (panel) panel->transform().setLocalPosition({x, 0, panel->transform().localPosition().z});
    };
    auto placeY = [](platform::GameObject* panel, float y) {
        if (panel) panel->transform().setLocalPosition({0, y, panel->transform().localPosition().z});
    };
    placeX(left, -1.5f * w);
    placeX(right, 1.5f * w);
    placeY(top, 1.5f * h);
    placeY(down, -1.5f * h);
}

void CanvasTransitionScript::fermetureLevelUp() {
    peutClick = false;
    close = true;
}
