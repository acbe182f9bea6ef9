// The pop-up dialog, alive for the whole run of the application: "TERMS" (accept the terms of
// use), "RATE" (invitation to rate the game) or "INTERNET" (no network or no video). It stays open
// across scene changes until one of its buttons closes it.
#pragma once

#include <string>

#include "platform/engine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class CanvasPopUpScript : public platform::Behaviour {
public:
    static CanvasPopUpScript* instance;

    platform::GameObject* popUp = nullptr;  // the dialog's panel
    std::string type;
    platform::Text* textDescription = nullptr;
    platform::Text* textLeft = nullptr;
    platform::Text* textRight = nullptr;
    platform::GameObject* buttonLeft = nullptr;
    platform::GameObject* buttonRight = nullptr;
    platform::Image* imageCarteFond = nullptr;
    platform::Image* imageButtonLeft = nullptr;
    platform::Image* imageButtonRight = nullptr;

    void awake() override;
    void onDestroy() override;

    void Active(const std::string& popupType);
    void ClickButtonLeft();
    void ClickButtonRight();

    bool isOpen() const;

private:
    void dress(const std::string& message, const std::string& left, const std::string& right);
    void hide();
};
