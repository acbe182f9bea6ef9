// The largest rectangle of the game's aspect centred in a window (bars on the other sides).
#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

inline SDL_Rect letterboxRect(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return {0, 0, 0, 0};
    const double scale = std::min(static_cast<double>(windowWidth) / logicalWidth,
                                  static_cast<double>(windowHeight) / logicalHeight);
    const int w = std::max(1, static_cast<int>(std::lround(logicalWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(logicalHeight * scale)));
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

}  // namespace platform
