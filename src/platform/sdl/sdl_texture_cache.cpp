#include "platform/sdl/sdl_texture_cache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/log.h"
#include "platform/picture_halving.h"
#include "platform/picture_preloader.h"

namespace platform {
namespace {

// A software renderer's share of a frame for pictures going up ahead: making a texture costs about
// a millisecond a megabyte (the driver's fresh memory), filling it a quarter of that. Two megabytes
// made a frame, or eight filled; a bigger picture is made alone in its frame.
constexpr std::size_t kUploadBytesPerFrame = std::size_t{2} << 20;
constexpr std::size_t kFillPerMake = 4;
constexpr long kHeldFrames = 3600;  // what was asked for ahead waits a minute for its first draw
// Pictures decoded ahead leave the worker's scratch memory and their pixels freed behind them (the
// C library keeps both): given back once the worker has had nothing ready for a third of a second.
constexpr int kQuietFramesBeforeTrim = 20;

}  // namespace

SDL_Texture* SdlTextureCache::makeTexture(Uint32 format, int access, int width, int height) {
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, format, access, width, height);
    if (sdl) {
        bytes_ += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        peakBytes_ = std::max(peakBytes_, bytes_);
    }
    return sdl;
}

void SdlTextureCache::destroyTexture(SDL_Texture* sdl) {
    if (!sdl) return;
    int width = 0, height = 0;
    if (SDL_QueryTexture(sdl, nullptr, nullptr, &width, &height) == 0)
        bytes_ -= std::min(bytes_, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_DestroyTexture(sdl);
}

SdlTextureCache::~SdlTextureCache() {
    if (upload_ && upload_->sdl) destroyTexture(upload_->sdl);
    for (auto& [id, e] : entries_)
        if (e.texture) destroyTexture(e.texture);
    if (white_) destroyTexture(white_);
}

SDL_Texture* SdlTextureCache::white() {
    if (!white_) {
        white_ = makeTexture(SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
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
        sdl = makeTexture(SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, texture.width(), texture.height());
        if (sdl) {
            // A fresh target shows nothing until a camera draws into it.
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, sdl);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            SDL_SetRenderTarget(renderer_, previous);
        }
    } else if (texture.width() > 0 && texture.height() > 0) {
        sdl = makeTexture(SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(), texture.height());
        if (sdl && !upload(sdl, texture)) {
            destroyTexture(sdl);
            sdl = nullptr;
        }
    }
    if (!sdl) {
        logWarningOnce(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return sdl;
}

SDL_Texture* SdlTextureCache::loadFile(const Texture& texture, int halvings, Entry& entry) {
    // Decoded ahead at the size the window draws its pictures; a draw that needs more pixels than
    // that reads the file again.
    std::optional<ReducedPicture> picture = PicturePreloader::instance().take(texture);
    if (picture && picture->halvings > halvings) picture.reset();
    if (!picture) picture = decodeReduced(texture.sourcePath(), halvings);
    SDL_Texture* sdl = picture ? createFromImage(*picture) : nullptr;
    if (sdl) {
        PicturePreloader::instance().handedOver(texture.id());
        entry.halvings = picture->halvings;
        entry.opaque = picture->opaque;
        keep(entry, *picture);
    } else {
        // Cut short or not a picture behind a good header: shown as a magenta square instead.
        logWarningOnce("cannot load the picture " + texture.sourcePath() + ": " + IMG_GetError());
        sdl = createPlaceholder(texture.width(), texture.height());
        entry.halvings = 0;
        entry.opaque = false;
        entry.kept = {};
        entry.width = texture.width();
        entry.height = texture.height();
    }
    if (sdl) SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return sdl;
}

SDL_Texture* SdlTextureCache::createFromImage(const DecodedImage& image) {
    SDL_Texture* sdl = makeTexture(SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (sdl && SDL_UpdateTexture(sdl, nullptr, image.rgba.data(), image.width * 4) != 0) {
        destroyTexture(sdl);
        return nullptr;
    }
    return sdl;
}

SDL_Texture* SdlTextureCache::createPlaceholder(int width, int height) {
    SDL_Texture* sdl =
        makeTexture(SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, std::max(1, width), std::max(1, height));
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

SdlTextureCache::Picture SdlTextureCache::picture(const std::shared_ptr<const Texture>& texture, float density) {
    if (!texture) return {};
    if (upload_ && upload_->texture->id() == texture->id()) finishUpload();
    auto& e = entries_[texture->id()];
    if (e.failed) return {};
    e.lastUsed = frame_;
    const bool fromFile = !texture->sourcePath().empty();
    const int halvings = fromFile ? halvingsFor(density) : 0;
    // Drawn larger than the reduced copy allows: made again, with the pixels this draw needs.
    if (e.texture && fromFile && halvings < e.halvings) {
        destroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.owner = texture;
        e.fromFile = fromFile;
        e.width = texture->width();
        e.height = texture->height();
        e.texture = fromFile ? loadFile(*texture, halvings, e) : create(*texture);
        e.revision = texture->revision();
        if (!e.texture) e.failed = true;
    } else if (e.revision != texture->revision() && !texture->isRenderTarget() && !fromFile) {
        upload(e.texture, *texture);
        e.revision = texture->revision();
    }
    if (!e.texture) return {};
    Picture out;
    out.texture = e.texture;
    out.opaque = e.opaque;
    out.kept = e.kept;
    if (texture->width() > 0 && texture->height() > 0) {
        out.scaleX = static_cast<float>(e.width) / static_cast<float>(texture->width());
        out.scaleY = static_cast<float>(e.height) / static_cast<float>(texture->height());
    }
    return out;
}

void SdlTextureCache::keep(Entry& entry, const ReducedPicture& picture) {
    entry.width = picture.trimmed() ? picture.fullWidth : picture.width;
    entry.height = picture.trimmed() ? picture.fullHeight : picture.height;
    entry.kept = picture.trimmed() ? SDL_Rect{picture.left, picture.top, picture.width, picture.height} : SDL_Rect{};
}

bool SdlTextureCache::Picture::cut(SDL_Rect& source, Rect& local) const {
    if (kept.w <= 0 || kept.h <= 0) return true;
    const int x0 = std::max(source.x, kept.x), x1 = std::min(source.x + source.w, kept.x + kept.w);
    const int y0 = std::max(source.y, kept.y), y1 = std::min(source.y + source.h, kept.y + kept.h);
    if (x1 <= x0 || y1 <= y0 || source.w <= 0 || source.h <= 0) return false;
    const auto part = [](int from, int at, int size) { return static_cast<float>(at - from) / static_cast<float>(size); };
    const float fx0 = part(source.x, x0, source.w), fx1 = part(source.x, x1, source.w);
    const float fy0 = part(source.y, y0, source.h), fy1 = part(source.y, y1, source.h);  // from the top
    local = {local.x + local.w * fx0, local.y + local.h * (1 - fy1), local.w * (fx1 - fx0), local.h * (fy1 - fy0)};
    source = {x0 - kept.x, y0 - kept.y, x1 - x0, y1 - y0};
    return true;
}

SDL_Rect SdlTextureCache::Picture::source(Rect region) const {
    return {static_cast<int>(std::lround(region.x * scaleX)), static_cast<int>(std::lround(region.y * scaleY)),
            std::max(1, static_cast<int>(std::lround(region.w * scaleX))),
            std::max(1, static_cast<int>(std::lround(region.h * scaleY)))};
}

bool SdlTextureCache::touch(const Texture& texture) {
    const auto it = entries_.find(texture.id());
    if (it == entries_.end() || !it->second.texture) return false;
    it->second.lastUsed = std::max(it->second.lastUsed, frame_);
    return true;
}

bool SdlTextureCache::knownOpaque(const Texture& texture) const {
    const auto it = entries_.find(texture.id());
    return it != entries_.end() && it->second.texture && it->second.opaque;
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
            if (it->second.texture) destroyTexture(it->second.texture);
            if (e.fromFile) PicturePreloader::instance().forget(it->first);
            it = entries_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    if (released) returnFreedMemory();
}

std::string SdlTextureCache::describeHeld() const {
    std::map<std::string, std::size_t> byFolder;
    for (const auto& [id, e] : entries_) {
        if (!e.texture) continue;
        int width = 0, height = 0;
        SDL_QueryTexture(e.texture, nullptr, nullptr, &width, &height);
        const auto owner = e.owner.lock();
        std::string folder = "(drawn in memory)";
        if (owner && !owner->sourcePath().empty()) {
            const std::filesystem::path parent = std::filesystem::path(owner->sourcePath()).parent_path();
            folder = (parent.parent_path().filename() / parent.filename()).string();
        }
        byFolder[folder] += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    std::string out;
    for (const auto& [folder, bytes] : byFolder)
        if (bytes >= (std::size_t{256} << 10)) out += (out.empty() ? "" : ", ") + folder + " " + std::to_string(bytes >> 10) + " KB";
    return out;
}

void SdlTextureCache::releaseHolds(long frame) {
    for (auto& [id, e] : entries_)
        if (e.fromFile) e.lastUsed = std::min(e.lastUsed, frame);
}

void SdlTextureCache::dropHolds(long frame) {
    for (auto& [id, e] : entries_)
        if (e.fromFile && e.lastUsed > frame_) e.lastUsed = std::min(e.lastUsed, frame);
}

void SdlTextureCache::uploadAhead() {
    PicturePreloader::instance().takeHeldRequests(heldRequests_);
    for (std::uint64_t id : heldRequests_)
        if (auto it = entries_.find(id); it != entries_.end())
            it->second.lastUsed = std::max(it->second.lastUsed, frame_ + kHeldFrames);
    heldRequests_.clear();
    std::size_t spent = 0;  // in bytes of texture made; a byte filled costs a quarter of that
    while (spent < kUploadBytesPerFrame) {
        if (!upload_) {
            auto ready = PicturePreloader::instance().takeReady();
            if (!ready) {
                // The worker quiet for a while: what it decoded with, and the pixels taken up, are free now.
                if (++framesCaughtUp_ >= kQuietFramesBeforeTrim && bytesUpSinceTrim_ > 0 && returnFreedMemory())
                    bytesUpSinceTrim_ = 0;
                return;
            }
            framesCaughtUp_ = 0;
            if (entries_.count(ready->texture->id())) continue;  // drawn meanwhile, from its file
            upload_ = Upload{std::move(ready->texture), std::move(ready->image)};
        }
        Upload& up = *upload_;
        const std::size_t rowBytes = static_cast<std::size_t>(up.image.width) * 4;
        if (!up.sdl) {
            const std::size_t bytes = rowBytes * static_cast<std::size_t>(up.image.height);
            if (spent > 0 && spent + bytes > kUploadBytesPerFrame) return;  // next frame's
            up.sdl =
                makeTexture(SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, up.image.width, up.image.height);
            if (!up.sdl) {  // its first draw loads it the usual way, and says why if it fails
                PicturePreloader::instance().forget(up.texture->id());
                upload_.reset();
                continue;
            }
            spent += bytes;
            continue;
        }
        const std::size_t left = (kUploadBytesPerFrame - spent) * kFillPerMake;
        const int rows = static_cast<int>(std::max<std::size_t>(1, left / std::max<std::size_t>(1, rowBytes)));
        const int before = up.rowsDone;
        uploadRows(up, rows);
        spent += (static_cast<std::size_t>(up.rowsDone - before) * rowBytes + kFillPerMake - 1) / kFillPerMake;
        if (up.rowsDone >= up.image.height) finishUpload();
    }
}

void SdlTextureCache::uploadRows(Upload& upload, int rows) {
    const int count = std::min(rows, upload.image.height - upload.rowsDone);
    if (count <= 0) return;
    const SDL_Rect band{0, upload.rowsDone, upload.image.width, count};
    const std::size_t offset = static_cast<std::size_t>(upload.rowsDone) * upload.image.width * 4;
    SDL_UpdateTexture(upload.sdl, &band, upload.image.rgba.data() + offset, upload.image.width * 4);
    upload.rowsDone += count;
}

// The picture goes in whole: the rest of its rows now if it is drawn before its last band.
void SdlTextureCache::finishUpload() {
    Upload done = std::move(*upload_);
    upload_.reset();
    if (!done.sdl) {
        done.sdl =
            makeTexture(SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, done.image.width, done.image.height);
        if (!done.sdl) {  // loaded from its file by the draw that asked
            PicturePreloader::instance().forget(done.texture->id());
            return;
        }
    }
    uploadRows(done, done.image.height);
    bytesUpSinceTrim_ += done.image.rgba.size();
    SDL_SetTextureBlendMode(done.sdl, SDL_BLENDMODE_BLEND);
    Entry& e = entries_[done.texture->id()];
    if (e.texture) destroyTexture(e.texture);
    e.owner = done.texture;
    e.texture = done.sdl;
    e.revision = done.texture->revision();
    e.failed = false;
    e.fromFile = true;
    e.halvings = done.image.halvings;
    e.opaque = done.image.opaque;
    keep(e, done.image);
    e.lastUsed = frame_ + kHeldFrames;
}

// A software renderer keeps a texture's pixels on the heap; freed pictures leave holes the C
// library keeps for later, so a long session's resident memory would climb with every stage.
// Walking the whole heap takes several milliseconds, so it is done beside the frames, one at a time.
bool SdlTextureCache::returnFreedMemory() {
#if defined(__GLIBC__)
    if (trimming_.exchange(true)) return false;
    trimmer_.start([this] {
        malloc_trim(0);
        trimming_ = false;
    });
#endif
    return true;
}

}  // namespace platform
