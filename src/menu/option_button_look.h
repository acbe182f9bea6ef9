// What every toggle of the options screen shows: its picture for on or off and its label.
#pragma once

#include <string>

#include "platform/render.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

// Either element may be missing from the scene.
void showOptionLook(platform::Image* button, platform::Text* text, const platform::Sprite& picture,
                    const std::string& label);
