/*
 * Polls the window mode every frame and redraws the button only when the mode differs from the
 * look last drawn.
 */
#include "menu/button_fullscreen_script.h"

#include "menu/option_button_look.h"
#include "platform/host.h"
#include "platform/trace.h"

void ButtonFullscreenScript::awake() { showIfChanged(); }

void ButtonFullscreenScript::update() { showIfChanged(); }

void ButtonFullscreenScript::showIfChanged() {
    const bool on = platform::WindowMode::fullscreen();
    if (on == shown) return;
    shown = on;
    showOptionLook(button, text, on ? spriteOn : spriteOff, on ? kLabelOn : kLabelOff);
}

void ButtonFullscreenScript::changeFullscreen() {
    const bool on = !platform::WindowMode::fullscreen();
    platform::WindowMode::setFullscreen(on);
    platform::Trace::event("option", {{"name", "fullscreen"}, {"on", on}});
    // Reads the mode back from the window instead of using `on`, so the button shows what is
    // really in force.
    showIfChanged();
}
