/*
 * Draws the off look at start when needed, then flips the setting on request.
 */
#include "menu/button_music_script.h"

#include "audio/music_player.h"
#include "menu/option_button_look.h"
#include "platform/trace.h"
#include "state/variables.h"

void ButtonMusicScript::awake() {
    if (Variables::instance && !Variables::instance->music) showOptionLook(button, text, spriteOff, kLabelOff);
}

void ButtonMusicScript::changeMusic() {
    auto* vars = Variables::instance;
    if (!vars) return;
    // Worked out before setMusic() is called, so the look, the player, the trace and the setting
    // all get the same value.
    const bool on = !vars->music;
    showOptionLook(button, text, on ? spriteOn : spriteOff, on ? kLabelOn : kLabelOff);
    if (MusicPlayer::instance) MusicPlayer::instance->jouerMusic(on);
    platform::Trace::event("option", {{"name", "music"}, {"on", on}});
    vars->setMusic(on);
}
