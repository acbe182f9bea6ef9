/*
 * Works out a shrink factor once at awake, applies it and stores it in Variables.
 */
#include "menu/scale_script.h"

#include "platform/input.h"
#include "state/variables.h"

float ScaleScript::factorFor(float widthInches) {
    // Falls linearly from 1 at the reference width: 6.65 inches is 4.3 above it and gives 0.7.
    const float a = (widthInches - tailleRef) * -0.3f / 4.3f + 1;
    return a >= 0.5f && a <= 1 && widthInches > tailleRef ? a : 1.0f;
}

void ScaleScript::awake() {
    const float inches =
        dotsPerInch > 0 ? static_cast<float>(platform::Screen::width()) / dotsPerInch : tailleRef;
    const float a = factorFor(inches);
    transform().setLocalScale({a, a, a});
    if (Variables::instance) Variables::instance->setUiScale(a);
}
