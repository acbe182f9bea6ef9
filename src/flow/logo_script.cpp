#include "flow/logo_script.h"

#include <cmath>

namespace {

// Goes from 0 up to `length` and back down, over and over.
float pingPong(float t, float length) {
    if (length <= 0) return 0;
    const float cycle = std::fmod(std::fabs(t), 2 * length);
    return length - std::fabs(cycle - length);
}

}  // namespace

float LogoScript::scaleAt(float seconds) const { return MIN_SCALE + pingPong(seconds * 0.1f, 1 - MIN_SCALE); }

void LogoScript::update() {
    const float s = scaleAt(platform::Time::time());
    transform().setLocalScale({s, s, s});
}
