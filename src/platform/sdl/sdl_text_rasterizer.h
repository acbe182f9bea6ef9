// Draws text into RGBA pictures with SDL2_ttf: the game's face (League Spartan, from
// fonts-league-spartan), DejaVu Sans when it is not installed. Lines break at "\n" and, when asked,
// at a width; each line is aligned left, centred or right; an outline is drawn under the letters.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <tuple>

#include "platform/render.h"

namespace platform {

struct TextStyle {
    std::string weight = "Bold";
    int pixelSize = 48;
    int align = 1;  // 0 left, 1 centre, 2 right
    float lineSpacing = 1;
    int wrapWidth = 0;  // pixels; 0: break only at "\n"
    Color fill = Color::white();
    int outlinePixels = 0;
    Color outline = Color::black();
};

class SdlTextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer();
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    bool ready() const { return ready_; }
    // The text as a picture with opaque colours and the letters' alpha; nullptr when nothing can be
    // drawn (no font, empty text).
    std::shared_ptr<Texture> rasterize(const std::string& text, const TextStyle& style);

    // The largest picture rasterize() can make of the text, told from the letters' widths alone
    // (nothing drawn; width, height in pixels); nothing when nothing can be drawn.
    std::optional<std::pair<int, int>> sizeAtMost(const std::string& text, const TextStyle& style);

    // The font file used for a weight (the fallback when League Spartan is missing).
    static std::string fontFile(const std::string& weight);

private:
    TTF_Font* font(const std::string& file, int pixelSize, int outline);
    void closeFonts();
    const std::string& fontFileOf(const std::string& weight);

    bool ready_ = false;
    std::map<std::string, std::string> files_;  // font file by weight, looked up once
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace platform
