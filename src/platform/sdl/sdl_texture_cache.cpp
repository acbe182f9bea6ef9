#include "platform/sdl/sdl_texture_cache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/log.h"

namespace platform {

SdlTextureCache::~SdlTextureCache() {
    for (auto& [id, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* SdlTextureCache::white() {
    if (!white_) {
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (white_) {
            const std::uint32_t px = 0xffffffffu;
            SDL_UpdateTexture(white_, nullptr, &px, 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
    return white_;
}

SDL_Texture* SdlTextureCache::create(const Texture& texture) {
    SDL_Texture* sdl = nullptr;
    if (texture.isRenderTarget()) {
        sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, texture.width(),
                                texture.height());
        if (sdl) {
            // A fresh target shows nothing until a camera draws into it.
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, sdl);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            SDL_SetRenderTarget(renderer_, previous);
        }
    } else if (!texture.sourcePath().empty()) {
        sdl = IMG_LoadTexture(renderer_, texture.sourcePath().c_str());
        if (!sdl) {
            // Cut short or not a picture behind a good header: shown as a magenta square instead.
            logWarningOnce("cannot load the picture " + texture.sourcePath() + ": " + IMG_GetError());
            sdl = createPlaceholder(texture.width(), texture.height());
        }
    } else if (texture.width() > 0 && texture.height() > 0) {
        sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                texture.height());
        if (sdl && !upload(sdl, texture)) {
            SDL_DestroyTexture(sdl);
            sdl = nullptr;
        }
    }
    if (!sdl) {
        if (texture.sourcePath().empty())
            logWarningOnce(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return sdl;
}

SDL_Texture* SdlTextureCache::createPlaceholder(int width, int height) {
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                         std::max(1, width), std::max(1, height));
    if (!sdl) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, sdl);
    SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    return sdl;
}

bool SdlTextureCache::upload(SDL_Texture* sdl, const Texture& texture) {
    const auto& px = texture.pixels();
    if (px.size() < static_cast<std::size_t>(texture.width()) * texture.height() * 4) return false;
    return SDL_UpdateTexture(sdl, nullptr, px.data(), texture.width() * 4) == 0;
}

SDL_Texture* SdlTextureCache::get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return nullptr;
    auto& e = entries_[texture->id()];
    if (e.failed) return nullptr;
    e.lastUsed = frame_;
    if (!e.texture) {
        e.owner = texture;
        e.fromFile = !texture->sourcePath().empty();
        e.texture = create(*texture);
        e.revision = texture->revision();
        if (!e.texture) e.failed = true;
        return e.texture;
    }
    if (e.revision != texture->revision() && !texture->isRenderTarget() && texture->sourcePath().empty()) {
        upload(e.texture, *texture);
        e.revision = texture->revision();
    }
    return e.texture;
}

SDL_Texture* SdlTextureCache::target(const std::shared_ptr<RenderTexture>& texture) {
    return get(std::static_pointer_cast<const Texture>(texture));
}

void SdlTextureCache::purge(long frame, long idleFrames) {
    frame_ = frame;
    bool released = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        const bool idle = e.fromFile && !e.failed && frame - e.lastUsed > idleFrames;
        if (e.owner.expired() || idle) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    if (released) returnFreedMemory();
}

// A software renderer keeps a texture's pixels on the heap; freed pictures leave holes the C
// library keeps for later, so a long session's resident memory would climb with every stage.
void SdlTextureCache::returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform
