#include "platform/sdl/sdl_text_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/log.h"

namespace platform {
namespace {

constexpr std::size_t kMaxOpenFonts = 48;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

int measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy word wrap of one line to `width` pixels (a word longer than the width stays whole).
std::vector<std::string> wrapLine(TTF_Font* font, const std::string& line, int width) {
    if (width <= 0 || measure(font, line) <= width) return {line};
    std::vector<std::string> out;
    std::string current;
    std::size_t i = 0;
    while (i < line.size()) {
        const auto space = line.find(' ', i);
        const std::string word = line.substr(i, space == std::string::npos ? std::string::npos : space - i);
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (!current.empty() && measure(font, candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        if (space == std::string::npos) break;
        i = space + 1;
    }
    out.push_back(current);
    return out;
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Blends a rendered glyph run (white letters, alpha coverage) of colour `c` into `dst` at (x, y),
// "over" in whole numbers: a banner's few texts in one frame must not cost a frame.
void blendInto(std::vector<std::uint8_t>& dst, int dw, int dh, SDL_Surface* src, int x, int y, Color c) {
    SDL_Surface* converted = nullptr;
    if (src->format->BytesPerPixel != 4 || src->format->Amask == 0) {
        converted = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) return;
        src = converted;
    }
    const Uint32 amask = src->format->Amask;
    const int ashift = src->format->Ashift;
    const std::uint32_t rgb[3] = {channel(c.r), channel(c.g), channel(c.b)};
    const int x0 = std::max(0, -x), x1 = std::min(src->w, dw - x);
    const int y0 = std::max(0, -y), y1 = std::min(src->h, dh - y);
    for (int sy = y0; sy < y1; ++sy) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                          static_cast<std::ptrdiff_t>(sy) * src->pitch);
        std::uint8_t* d = &dst[(static_cast<std::size_t>(y + sy) * dw + x + x0) * 4];
        for (int sx = x0; sx < x1; ++sx, d += 4) {
            const std::uint32_t a = (row[sx] & amask) >> ashift;
            if (a == 0) continue;
            if (a == 255 || d[3] == 0) {
                d[0] = static_cast<std::uint8_t>(rgb[0]);
                d[1] = static_cast<std::uint8_t>(rgb[1]);
                d[2] = static_cast<std::uint8_t>(rgb[2]);
                d[3] = static_cast<std::uint8_t>(a);
                continue;
            }
            // Out alpha and colours scaled by 255 * 255, rounded to the nearest.
            const std::uint32_t below = d[3] * (255 - a);  // what shows through, times 255
            const std::uint32_t out = a * 255 + below;      // out alpha times 255
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((rgb[k] * a * 255 + d[k] * below + out / 2) / out);
            d[3] = static_cast<std::uint8_t>((out + 127) / 255);
        }
    }
    if (converted) SDL_FreeSurface(converted);
}

// The bytes of a font file, read once for the whole program: FreeType reads a face from a file
// in many small seeks, which cost more than drawing the letters.
std::shared_ptr<const std::string> fontBytes(const std::string& file) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const std::string>> files;
    const std::lock_guard lock(mutex);
    if (auto it = files.find(file); it != files.end()) return it->second;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return nullptr;
    files.emplace(file, bytes);
    return bytes;
}

// FreeType's faces are made and closed on its one library: one thread at a time.
std::mutex& facesMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer() {
    // Texts are drawn on a worker as well as on the main thread. SDL shares one refcounted
    // description per pixel format between threads; holding those of the letters' surfaces for the
    // whole run keeps one from being made on one thread and freed on another at each text.
    static SDL_PixelFormat* const kLetters[] = {SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888),
                                                SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32)};
    (void)kLetters;
    ready_ = TTF_Init() == 0;  // counted: each Init has its Quit
    if (!ready_) logError(std::string("text cannot be drawn: ") + TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
    closeFonts();
    if (ready_) TTF_Quit();
}

std::string SdlTextRasterizer::fontFile(const std::string& weight) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* dir : {"/usr/share/fonts/opentype/league-spartan/", "/usr/share/fonts/truetype/league-spartan/"})
        for (const char* ext : {".otf", ".ttf"}) {
            const std::string file = std::string(dir) + "LeagueSpartan-" + weight + ext;
            if (fs::exists(file, ec)) return file;
        }
    const bool heavy = weight != "Regular" && weight != "Light" && weight != "ExtraLight" && weight != "Thin";
    const std::string fallback = heavy ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                       : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (fs::exists(fallback, ec)) {
        logWarningOnce("League Spartan " + weight + " is not installed (fonts-league-spartan); using DejaVu Sans");
        return fallback;
    }
    logWarningOnce("no font for text: neither League Spartan nor DejaVu Sans is installed");
    return {};
}

void SdlTextRasterizer::closeFonts() {
    const std::lock_guard lock(facesMutex());
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
}

const std::string& SdlTextRasterizer::fontFileOf(const std::string& weight) {
    auto it = files_.find(weight);
    if (it == files_.end()) it = files_.emplace(weight, fontFile(weight)).first;
    return it->second;
}

TTF_Font* SdlTextRasterizer::font(const std::string& file, int pixelSize, int outline) {
    const auto key = std::make_tuple(file, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) closeFonts();
    const auto bytes = fontBytes(file);
    if (!bytes) {
        logWarningOnce("cannot read the font " + file);
        return nullptr;
    }
    TTF_Font* f = nullptr;
    {
        const std::lock_guard lock(facesMutex());
        // The bytes stay for the whole program: the face reads its letters from them as drawn.
        f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
        if (f) {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            if (outline > 0) TTF_SetFontOutline(f, outline);  // its stroker is made on the library too
        }
    }
    if (!f) {
        logWarningOnce("cannot open the font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

std::optional<std::pair<int, int>> SdlTextRasterizer::sizeAtMost(const std::string& text, const TextStyle& style) {
    if (!ready_ || text.empty()) return std::nullopt;
    const std::string& file = fontFileOf(style.weight);
    TTF_Font* fill = file.empty() ? nullptr : font(file, std::clamp(style.pixelSize, 1, 1000), 0);
    if (!fill) return std::nullopt;
    // Wrapping only ever narrows a line, and makes at most one more line a space.
    int lines = 0, width = 1;
    for (const auto& l : splitLines(text)) {
        lines += 1 + (style.wrapWidth > 0 ? static_cast<int>(std::count(l.begin(), l.end(), ' ')) : 0);
        width = std::max(width, measure(fill, l));
    }
    const int pad = style.outlinePixels > 0 ? style.outlinePixels : 0;
    const int lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(fill) * style.lineSpacing)));
    return std::pair{width + 2 * pad, lineHeight * (lines - 1) + TTF_FontHeight(fill) + 2 * pad};
}

std::shared_ptr<Texture> SdlTextRasterizer::rasterize(const std::string& text, const TextStyle& style) {
    if (!ready_ || text.empty()) return nullptr;
    const std::string& file = fontFileOf(style.weight);
    if (file.empty()) return nullptr;
    const int px = std::clamp(style.pixelSize, 1, 1000);
    TTF_Font* fill = font(file, px, 0);
    TTF_Font* outline = style.outlinePixels > 0 ? font(file, px, style.outlinePixels) : nullptr;
    if (!fill) return nullptr;
    const int pad = outline ? style.outlinePixels : 0;

    std::vector<std::string> lines;
    for (const auto& l : splitLines(text))
        for (auto& w : wrapLine(fill, l, style.wrapWidth)) lines.push_back(std::move(w));

    const int lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(fill) * style.lineSpacing)));
    const int glyphHeight = TTF_FontHeight(fill);
    std::vector<int> widths;
    int maxWidth = 1;
    for (const auto& l : lines) {
        widths.push_back(measure(fill, l));
        maxWidth = std::max(maxWidth, widths.back());
    }
    const int w = maxWidth + 2 * pad;
    const int h = lineHeight * static_cast<int>(lines.size() - 1) + glyphHeight + 2 * pad;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const int x = style.align == 0 ? 0 : style.align == 2 ? maxWidth - widths[i] : (maxWidth - widths[i]) / 2;
        const int y = static_cast<int>(i) * lineHeight;
        if (outline) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outline, lines[i].c_str(), white)) {
                blendInto(rgba, w, h, s, x, y, style.outline);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, lines[i].c_str(), white)) {
            blendInto(rgba, w, h, s, x + pad, y + pad, style.fill);
            SDL_FreeSurface(s);
        }
    }
    return Texture::fromPixels(w, h, std::move(rgba));
}

}  // namespace platform
