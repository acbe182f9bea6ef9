// The purchase feedback every selling screen shows: the coin counter's red blink, the white
// validation flash over the screen and the "one video less" badge.
#pragma once

#include "platform/engine.h"

class NeedCoinsScript;
class ValidationScript;
class VideoMoinsScript;

namespace scenes {

// The blink on the screen canvas's coin counter ("CoinsUI", see addScreenCanvas), wired to its
// icon and total. Null when the canvas has no counter.
NeedCoinsScript* addNeedCoins(platform::GameObject& screenCanvas);

// "Validation": a white image over the whole screen, hidden until a purchase. Add it last to the
// canvas so that it draws in front.
ValidationScript& addValidationFlash(platform::Engine& engine, platform::GameObject& canvas);

// "VideoMoins": a "-1" video badge at `local` on `canvas` that pops up, rises and fades when a
// video is counted; hidden otherwise.
VideoMoinsScript& addVideoMoins(platform::Engine& engine, platform::GameObject& canvas, platform::Vec3 local);

}  // namespace scenes
