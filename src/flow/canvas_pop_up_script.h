// The pop-up dialog, alive for the whole run of the application: "TERMS", "RATE" or "INTERNET".
// This first cut shows the panel and remembers its kind; the dressing of each kind and its buttons
// come with the pop-up dialogs.
#pragma once

#include <string>

#include "platform/engine.h"

class CanvasPopUpScript : public platform::Behaviour {
public:
    static CanvasPopUpScript* instance;

    platform::GameObject* popUp = nullptr;  // the dialog's panel
    std::string type;

    void awake() override;
    void onDestroy() override;

    void Active(const std::string& popupType);
};
