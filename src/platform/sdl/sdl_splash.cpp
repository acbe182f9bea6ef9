/*
 * Fills a box with a dark card and centres a picture on it, both fading together at the end of a
 * fixed time. The picture is chosen on the first draw before that end and kept for later frames,
 * reaching the screen through the renderer's texture cache. The caller supplies the elapsed time,
 * and the result says whether the splash is still running.
 */
#include "platform/sdl/sdl_splash.h"

#include <algorithm>
#include <cmath>

#include "platform/resources.h"
#include "platform/sdl/sdl_renderer.h"

namespace platform {

SdlSplash::SdlSplash(SdlRenderer& renderer) : renderer_(renderer) {}

bool SdlSplash::draw(const SDL_Rect& box, double elapsed) {
    if (elapsed >= kSeconds) return false;
    if (!loaded_) {
        // Set before loading, so a picture that could not be made is not tried again each frame;
        // the card is then drawn alone.
        loaded_ = true;
        const Sprite logo = Resources::load("UI/splashLogo");
        if (logo.valid()) {
            picture_ = logo.texture();
            const Rect r = logo.region();
            source_ = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
        } else {
            TextStyle style;
            style.pixelSize = std::max(16, box.w / 7);
            style.fill = {1.0f, 0.84f, 0.0f, 1};
            style.outlinePixels = std::max(2, style.pixelSize / 12);
            style.outline = Color::black();
            picture_ = renderer_.text().rasterize("Quillmoor", style);
            if (picture_) source_ = {0, 0, picture_->width(), picture_->height()};
        }
    }
    const double fadeStart = kSeconds - kFadeSeconds;
    // At 0.875 s, 0.125 / 0.25 gives an alpha of 0.5, and a8 becomes 128.
    const double alpha = elapsed <= fadeStart ? 1.0 : std::clamp((kSeconds - elapsed) / kFadeSeconds, 0.0, 1.0);
    const auto a8 = static_cast<Uint8>(std::lround(alpha * 255));
    SDL_Renderer* r = renderer_.sdl();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 35, 31, 32, a8);
    SDL_RenderFillRect(r, &box);
    if (picture_ && source_.w > 0 && source_.h > 0) {
        // The tighter limit wins and keeps the proportions: a 400x100 picture in a 1000x800 box
        // gets min(1.75, 4) = 1.75, so 700x175.
        const double k = std::min(box.w * 0.7 / source_.w, box.h * 0.5 / source_.h);
        const auto copy = renderer_.textures().picture(picture_, static_cast<float>(k));
        if (SDL_Texture* t = copy.texture) {
            const int w = static_cast<int>(source_.w * k), h = static_cast<int>(source_.h * k);
            const SDL_Rect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
            const SDL_Rect source = copy.source(Rect{static_cast<float>(source_.x), static_cast<float>(source_.y),
                                                     static_cast<float>(source_.w), static_cast<float>(source_.h)});
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);  // fading, even if the game drew it opaque
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, a8);
            SDL_RenderCopy(r, t, &source, &dst);
        }
    }
    return true;
}

}  // namespace platform
