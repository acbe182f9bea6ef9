/*
 * Switches its image on while the controller's selected stage equals its card, and blinks it in
 * the physics step, inside the centre band only.
 */
#include "menu/selected_stage_script.h"

#include "menu/menu_control.h"
#include "menu/selection_highlight.h"
#include "platform/ui.h"

void SelectedStageScript::awake() { image = gameObject().getComponent<platform::Image>(); }

void SelectedStageScript::update() {
    selection_highlight::show(image, MenuControl::instance && MenuControl::instance->quelStageClicked() == quelleCarte);
}

void SelectedStageScript::fixedUpdate() { selection_highlight::blink(image, transform(), true); }
