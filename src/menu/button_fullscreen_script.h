// The fullscreen toggle of the options screen (F11 does the same). The choice belongs to the
// desktop window, not to the game: it is kept in the preferences file, not in the save.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class ButtonFullscreenScript : public platform::Behaviour {
public:
    static constexpr const char* kLabelOn = "FULLSCREEN\nON";
    static constexpr const char* kLabelOff = "FULLSCREEN\nOFF";

    // Wired in the scene, built in the off (windowed) state.
    platform::Image* button = nullptr;
    platform::Text* text = nullptr;
    platform::Sprite spriteOn;
    platform::Sprite spriteOff;

    void awake() override;
    // F11 may change the choice while the screen is open.
    void update() override;

    void changeFullscreen();

private:
    void showIfChanged();
    bool shown = false;
};
