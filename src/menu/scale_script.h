// Fits an interface group to the physical screen: smaller on wide screens (tablets), full size on
// phones. The factor used is kept in Variables.uiScale for the other screens.
#pragma once

#include "platform/engine.h"

class ScaleScript : public platform::Behaviour {
public:
    static constexpr float tailleRef = 2.35f;  // reference screen width, inches

    // Dots per inch of the screen; 0 when the platform does not tell (then the screen counts as a
    // phone of the reference width).
    float dotsPerInch = 0;

    void awake() override;

    // The factor for a screen `widthInches` wide.
    static float factorFor(float widthInches);
};
