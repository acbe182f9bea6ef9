#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "platform/image_codec.h"
#include "platform/log.h"
#include "platform/picture_halving.h"

namespace platform {
namespace {

// Growing memory buffer behind an SDL_RWops, so IMG_SavePNG_RW writes straight into a vector.
struct Buffer {
    std::vector<std::uint8_t> bytes;
};

size_t bufferWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* buffer = static_cast<Buffer*>(ops->hidden.unknown.data1);
    const auto* p = static_cast<const std::uint8_t*>(data);
    buffer->bytes.insert(buffer->bytes.end(), p, p + size * count);
    return count;
}
Sint64 bufferSize(SDL_RWops* ops) { return static_cast<Sint64>(static_cast<Buffer*>(ops->hidden.unknown.data1)->bytes.size()); }
Sint64 bufferSeek(SDL_RWops* ops, Sint64, int) { return bufferSize(ops); }
size_t bufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int bufferClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        logError("cannot encode a picture of " + std::to_string(width) + "x" + std::to_string(height));
        return {};
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError(std::string("cannot encode a picture: ") + SDL_GetError());
        return {};
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    rgba.data() + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    Buffer buffer;
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) {
        SDL_FreeSurface(surface);
        return {};
    }
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->size = bufferSize;
    ops->seek = bufferSeek;
    ops->read = bufferRead;
    ops->write = bufferWrite;
    ops->close = bufferClose;
    ops->hidden.unknown.data1 = &buffer;
    const int rc = IMG_SavePNG_RW(surface, ops, 1);
    SDL_FreeSurface(surface);
    if (rc != 0) {
        logError(std::string("cannot encode a picture as PNG: ") + IMG_GetError());
        return {};
    }
    return std::move(buffer.bytes);
}

bool readImageFile(const std::string& path, const std::function<void(PictureView)>& use) {
    // Pictures are decoded on workers as well as on the main thread. SDL shares one refcounted
    // description per pixel format between threads under its own lock; holding the RGBA one for
    // the whole run keeps it from being made on one thread and freed on another at each picture.
    static SDL_PixelFormat* const kRgba = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // PNGs with alpha come out in this layout already: no second copy of the picture then.
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? loaded
                            : (kRgba ? SDL_ConvertSurface(loaded, kRgba, 0) : nullptr);
    if (rgba != loaded) SDL_FreeSurface(loaded);
    if (!rgba) return false;
    use({static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch});
    SDL_FreeSurface(rgba);
    return true;
}

std::optional<DecodedImage> decodeImageFile(const std::string& path) {
    DecodedImage image;
    if (!readImageFile(path, [&](PictureView picture) { image = copyOf(picture); })) return std::nullopt;
    return image;
}

}  // namespace platform
