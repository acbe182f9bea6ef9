// The renderer's copies of textures: pictures loaded from their files on first draw, pixel textures
// uploaded again when their revision changes, render targets created on first use. Entries go when
// their texture does.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <unordered_map>

#include "platform/render.h"

namespace platform {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // nullptr when the picture cannot be had (logged once per texture).
    SDL_Texture* get(const std::shared_ptr<const Texture>& texture);
    // The target texture of a render texture, created (cleared) on first use.
    SDL_Texture* target(const std::shared_ptr<RenderTexture>& texture);
    // A 1×1 white picture for plain rectangles.
    SDL_Texture* white();

    // Drops entries whose texture is gone, and the copies of pictures from files that have not been
    // drawn for `idleFrames` frames (they load again when next drawn), so browsing many pictures does
    // not keep them all in video memory.
    void purge(long frame, long idleFrames);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        bool failed = false;
        bool fromFile = false;
        long lastUsed = 0;
    };
    SDL_Texture* create(const Texture& texture);
    bool upload(SDL_Texture* sdl, const Texture& texture);
    SDL_Texture* createPlaceholder(int width, int height);
    static void returnFreedMemory();

    SDL_Renderer* renderer_;
    long frame_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
    SDL_Texture* white_ = nullptr;
};

}  // namespace platform
