#include "menu/menu_control.h"

#include "audio/sounds_control.h"
#include "flow/canvas_transition_script.h"
#include "platform/input.h"
#include "state/variables.h"

MenuControl* MenuControl::instance = nullptr;

void MenuControl::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
}

void MenuControl::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuControl::update() {
    if (instance == this && platform::Input::getKeyDown(platform::Key::Escape)) clickQuit();
}

void MenuControl::clickQuit() {
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
    if (CanvasTransitionScript::instance) CanvasTransitionScript::instance->fermeture("quitMenu");
}

void MenuControl::validationVideoCharacter(int quel) {
    if (Variables::instance) Variables::instance->retireVideoCharacter(quel);
}

void MenuControl::validationVideoWeapon(int quelle) {
    if (Variables::instance) Variables::instance->retireVideoWeapon(quelle);
}
