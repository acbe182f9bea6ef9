/*
 * Compares its card with the controller's selected character each frame to switch the image, then
 * blinks it in the physics step, inside the centre band only.
 */
#include "menu/selected_character_script.h"

#include "menu/menu_control.h"
#include "menu/selection_highlight.h"
#include "platform/ui.h"

void SelectedCharacterScript::awake() { image = gameObject().getComponent<platform::Image>(); }

void SelectedCharacterScript::update() {
    selection_highlight::show(image, MenuControl::instance && MenuControl::instance->quelCharacterClicked() == quelCarte);
}

void SelectedCharacterScript::fixedUpdate() { selection_highlight::blink(image, transform(), true); }
