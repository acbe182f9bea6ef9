/*
 * Passes the options screen's clicks on to the toggle scripts, which make the actual changes, and
 * adds the click sound. The one live instance handles the back key and registers a state dump
 * under its name. Toggle scripts, sounds and transition are checked for null before use, so a
 * scene without them still works.
 */
#include "menu/options_control.h"

#include "audio/sounds_control.h"
#include "flow/canvas_transition_script.h"
#include "menu/button_fullscreen_script.h"
#include "menu/button_music_script.h"
#include "menu/button_sounds_script.h"
#include "platform/driver.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "state/variables.h"

OptionsControl* OptionsControl::instance = nullptr;

namespace {

void click() {
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
}

std::string label(const platform::Text* text) { return text ? text->text() : std::string(); }

}  // namespace

void OptionsControl::awake() {
    // A second controller destroys itself before registering anything, so the first keeps its
    // instance pointer and its dump hook.
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    platform::driverHooks().dumpState["OptionsControl"] = [this] { return dumpState(); };
}

void OptionsControl::onDestroy() {
    // A discarded duplicate also ends here and must not clear the live controller's registration.
    // The hook captures this, so it has to go before the object does.
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase("OptionsControl");
}

void OptionsControl::update() {
    if (instance == this && platform::Input::getKeyDown(platform::Key::Escape)) clickRetour();
}

void OptionsControl::clickMusic() {
    click();
    if (buttonMusicScript) buttonMusicScript->changeMusic();
}

void OptionsControl::clickSounds() {
    if (buttonSoundsScript) buttonSoundsScript->changeSounds();
    click();
}

void OptionsControl::clickFullscreen() {
    click();
    if (buttonFullscreenScript) buttonFullscreenScript->changeFullscreen();
}

void OptionsControl::clickPrivacy() {
    click();
    platform::Web::openUrl(platform::Settings::get("privacyPolicyUrl"));
}

void OptionsControl::clickRetour() {
    click();
    if (CanvasTransitionScript::instance) CanvasTransitionScript::instance->fermeture("quitOptions");
}

nlohmann::ordered_json OptionsControl::dumpState() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    auto* vars = Variables::instance;
    // Without Variables both flags read false.
    j["music"] = vars && vars->music;
    j["sounds"] = vars && vars->sounds;
    j["fullscreen"] = platform::WindowMode::fullscreen();
    j["musicLabel"] = label(buttonMusicScript ? buttonMusicScript->text : nullptr);
    j["soundsLabel"] = label(buttonSoundsScript ? buttonSoundsScript->text : nullptr);
    j["fullscreenLabel"] = label(buttonFullscreenScript ? buttonFullscreenScript->text : nullptr);
    return j;
}
