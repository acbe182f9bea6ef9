// The backing behind the pop-up's message: the dialog gives each kind its own message colour, and
// the backing takes whichever of a light or a dark colour that message reads on (a red notice on
// a light backing, a yellow or white one on a dark backing).
#pragma once

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/ui.h"

class PopUpBackingScript : public platform::Behaviour {
public:
    static constexpr platform::Color kLight{1, 0.97f, 0.91f, 1};
    static constexpr platform::Color kDark{0.13f, 0.12f, 0.2f, 1};

    platform::Text* message = nullptr;
    platform::Image* backing = nullptr;

    // The backing a message of colour `text` reads on.
    static platform::Color backingFor(platform::Color text);

    void lateUpdate() override;
};
