// The options screen's controller: the music and sounds toggles (saved at once, effective at
// once), the window's fullscreen toggle, the privacy policy, and the way back (button or back key).
#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine.h"

class ButtonFullscreenScript;
class ButtonMusicScript;
class ButtonSoundsScript;

class OptionsControl : public platform::Behaviour {
public:
    static OptionsControl* instance;

    // Wired in the scene.
    ButtonMusicScript* buttonMusicScript = nullptr;
    ButtonSoundsScript* buttonSoundsScript = nullptr;
    ButtonFullscreenScript* buttonFullscreenScript = nullptr;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // The click first, then the music changes.
    void clickMusic();
    // The sounds change first, then the click: heard when they were just turned on.
    void clickSounds();
    void clickFullscreen();
    // Opens the privacy-policy page (the build setting) in the browser.
    void clickPrivacy();
    void clickRetour();

    nlohmann::ordered_json dumpState() const;
};
