#include "menu/options_control.h"

#include "audio/sounds_control.h"
#include "flow/canvas_transition_script.h"
#include "platform/input.h"

OptionsControl* OptionsControl::instance = nullptr;

void OptionsControl::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
}

void OptionsControl::onDestroy() {
    if (instance == this) instance = nullptr;
}

void OptionsControl::update() {
    if (instance == this && platform::Input::getKeyDown(platform::Key::Escape)) clickRetour();
}

void OptionsControl::clickRetour() {
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
    if (CanvasTransitionScript::instance) CanvasTransitionScript::instance->fermeture("quitOptions");
}
