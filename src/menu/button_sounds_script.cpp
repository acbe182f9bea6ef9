/*
 * Flips the sound setting on request, passing one new value to the look, the sound control, the
 * trace and the setting.
 */
#include "menu/button_sounds_script.h"

#include "audio/sounds_control.h"
#include "menu/option_button_look.h"
#include "platform/trace.h"
#include "state/variables.h"

void ButtonSoundsScript::awake() {
    // An on setting draws nothing, so the scene has to be built with the on look.
    if (Variables::instance && !Variables::instance->sounds) showOptionLook(button, text, spriteOff, kLabelOff);
}

void ButtonSoundsScript::changeSounds() {
    auto* vars = Variables::instance;
    if (!vars) return;
    const bool on = !vars->sounds;
    showOptionLook(button, text, on ? spriteOn : spriteOff, on ? kLabelOn : kLabelOff);
    if (SoundsControl::instance) SoundsControl::instance->jouerSounds(on);
    platform::Trace::event("option", {{"name", "sounds"}, {"on", on}});
    vars->setSounds(on);
}
