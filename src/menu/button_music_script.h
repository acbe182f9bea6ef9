// The music toggle of the options screen: shows the setting and switches it, at once and saved.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class ButtonMusicScript : public platform::Behaviour {
public:
    static constexpr const char* kLabelOn = "MUSIC\nON";
    static constexpr const char* kLabelOff = "MUSIC\nOFF";

    // Wired in the scene.
    platform::Image* button = nullptr;  // the button's image
    platform::Text* text = nullptr;     // its label
    platform::Sprite spriteOn;
    platform::Sprite spriteOff;

    // The scene is built in the on state: only an off setting changes the look.
    void awake() override;

    // Flips the setting: picture and label, the music's volume at once, saved.
    void changeMusic();
};
