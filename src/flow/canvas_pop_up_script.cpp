#include "flow/canvas_pop_up_script.h"

CanvasPopUpScript* CanvasPopUpScript::instance = nullptr;

void CanvasPopUpScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
    if (!popUp && gameObject().childCount() > 0) popUp = gameObject().child(0);
}

void CanvasPopUpScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CanvasPopUpScript::Active(const std::string& popupType) {
    type = popupType;
    if (popUp) popUp->setActive(true);
    platform::Trace::event("popup", {{"type", popupType}});
}
