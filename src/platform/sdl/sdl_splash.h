// The engine's start-up splash: the game's logo ("UI/splashLogo" from the resources, or the game's name
// in its face when the picture is missing) on a dark card for about a second, fading out at the end.
// Drawn over the window only, so screen captures never show it.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "platform/render.h"

namespace platform {

class SdlRenderer;

class SdlSplash {
public:
    static constexpr double kSeconds = 1.0;
    static constexpr double kFadeSeconds = 0.25;

    explicit SdlSplash(SdlRenderer& renderer);
    // Draws over `box` (window pixels) at `elapsed` seconds since it began; false once it is over.
    bool draw(const SDL_Rect& box, double elapsed);

private:
    SdlRenderer& renderer_;
    std::shared_ptr<const Texture> picture_;
    SDL_Rect source_{0, 0, 0, 0};
    bool loaded_ = false;
};

}  // namespace platform
