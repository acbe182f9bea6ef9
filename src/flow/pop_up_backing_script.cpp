#include "flow/pop_up_backing_script.h"

#include <cmath>

namespace {

// Relative luminance of a colour given in display (sRGB) values.
float luminance(platform::Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

platform::Color PopUpBackingScript::backingFor(platform::Color text) {
    // Below this the message is dark or a deep saturated colour, which swims on a dark backing.
    constexpr float kLightMessage = 0.4f;
    return luminance(text) < kLightMessage ? kLight : kDark;
}

void PopUpBackingScript::lateUpdate() {
    if (!message || !backing) return;
    const platform::Color wanted = backingFor(message->color());
    if (!(backing->color() == wanted)) backing->setColor(wanted);
}
