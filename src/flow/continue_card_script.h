// The card under the continue offer, fitted to what stands on it: at first it holds the continue
// button and its count-down bar; just before the decline button is offered (the bar nearing
// `declineAt`) the card's lower edge slides down to make room, and the button grows in on it. The
// card never shows an empty band waiting for the button.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

class ContinueCardScript : public platform::Behaviour {
public:
    platform::Image* card = nullptr;
    platform::GameObject* decline = nullptr;  // the decline button (hidden until it is offered)
    platform::GameObject* bar = nullptr;      // the count-down bar, its x scale running 1 to 0
    float declineAt = 0.6f;  // the bar's scale when the decline button shows
    float slide = 0.1f;      // the card makes room over this much of the bar before
    float top = 0;          // the card's upper edge
    float shortBottom = 0;  // its lower edge under the bar alone
    float fullBottom = 0;   // its lower edge under the decline button

    // The lower edge with the room for the decline button opened to `growth` (0 none, 1 all).
    float bottomFor(float growth) const;
    // How far the room is open now.
    float growth() const;

    void start() override;
    void lateUpdate() override;

private:
    void fit();
};
