/*
 * Switches its image on while the controller's selected weapon equals its card, and blinks it in
 * the physics step, inside the centre band only.
 */
#include "menu/selected_weapon_script.h"

#include "menu/menu_control.h"
#include "menu/selection_highlight.h"
#include "platform/ui.h"

void SelectedWeaponScript::awake() { image = gameObject().getComponent<platform::Image>(); }

void SelectedWeaponScript::update() {
    selection_highlight::show(image, MenuControl::instance && MenuControl::instance->quelleWeaponClicked() == quelleCarte);
}

void SelectedWeaponScript::fixedUpdate() { selection_highlight::blink(image, transform(), true); }
