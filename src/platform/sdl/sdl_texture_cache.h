// The renderer's copies of textures: pictures loaded from their files on first draw, pixel textures
// uploaded again when their revision changes, render targets created on first use. Entries go when
// their texture does.
//
// A picture from a file drawn at half its size or less (a 540-wide window showing pictures made
// for 1080) is kept as a halved copy, or quartered, made once when first drawn at that density:
// a quarter of the memory and of the pixels to sample. A later draw that needs more pixels (a
// capture at full size, a picture blown up) makes it again from the file at the size it needs.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/picture_halving.h"
#include "platform/render.h"
#include "platform/threads.h"

namespace platform {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // What to draw for a texture: its SDL copy and that copy's pixels per texture pixel (below 1
    // for a reduced copy), and whether every pixel of it is opaque (known once it is loaded).
    struct Picture {
        SDL_Texture* texture = nullptr;
        float scaleX = 1, scaleY = 1;
        bool opaque = false;
        SDL_Rect kept{0, 0, 0, 0};  // the copy's pixels `texture` holds (its transparent border cut off); empty: all
        // `region` of the texture (its pixels, top-left origin) in this copy's pixels.
        SDL_Rect source(Rect region) const;
        // `source` (in the copy's pixels) and `local` (where it is drawn, y up) cut alike to the pixels
        // kept, `source` then in `texture`'s own pixels; false when none of it is kept.
        bool cut(SDL_Rect& source, Rect& local) const;
    };
    // The copy to draw at `density` screen pixels per texture pixel; no texture when the picture
    // cannot be had (logged once per texture).
    Picture picture(const std::shared_ptr<const Texture>& texture, float density);
    // The copy at full size; nullptr when the picture cannot be had.
    SDL_Texture* get(const std::shared_ptr<const Texture>& texture) { return picture(texture, 1).texture; }
    // Whether a copy of `texture` is loaded; it counts as drawn (the idle release waits again).
    bool touch(const Texture& texture);
    // Whether the loaded copy of `texture` hides what lies under it; false until it is loaded.
    bool knownOpaque(const Texture& texture) const;
    // The target texture of a render texture, created (cleared) on first use.
    SDL_Texture* target(const std::shared_ptr<RenderTexture>& texture);
    // A 1×1 white picture for plain rectangles.
    SDL_Texture* white();

    // Drops entries whose texture is gone, and the copies of pictures from files that have not been
    // drawn for `idleFrames` frames (they load again when next drawn), so browsing many pictures does
    // not keep them all in video memory.
    void purge(long frame, long idleFrames);
    // A new scene: every picture from a file counts as last drawn no later than `frame`, so what
    // the new scene does not draw leaves sooner, and pictures asked for ahead are held no longer
    // (the new scene asks again for what it needs).
    void releaseHolds(long frame);
    // Pictures asked for ahead and not drawn since count as last drawn at `frame`: the game no
    // longer wants them (it asks again for those it still does). Drawn ones keep their time.
    void dropHolds(long frame);
    // Puts pictures decoded ahead (PicturePreloader) into video memory before they are drawn, a
    // few megabytes a frame (a big picture made in one frame and filled in bands in the next), so
    // that no frame carries many. They are kept a minute beyond the usual idle time, for the moment
    // they were asked for.
    void uploadAhead();
    std::size_t size() const { return entries_.size(); }
    bool uploading() const { return upload_.has_value(); }  // a picture is part-way up
    // Bytes of the textures held now, and the most they came to (four bytes a pixel, as drawn).
    std::size_t bytes() const { return bytes_; }
    std::size_t peakBytes() const { return peakBytes_; }
    // What the textures held come to, folder by folder (a quarter megabyte or more), for a log.
    std::string describeHeld() const;

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        bool failed = false;
        bool fromFile = false;
        bool opaque = false;
        int halvings = 0;           // a file picture's copy: its size halved this many times
        int width = 0, height = 0;  // the copy's pixels
        SDL_Rect kept{0, 0, 0, 0};  // ...and the part of them the texture holds (empty: all)
        long lastUsed = 0;
    };
    // A picture on its way up ahead of its first draw (no texture yet: not made).
    struct Upload {
        std::shared_ptr<const Texture> texture;
        ReducedPicture image;
        SDL_Texture* sdl = nullptr;
        int rowsDone = 0;
    };
    SDL_Texture* makeTexture(Uint32 format, int access, int width, int height);
    void destroyTexture(SDL_Texture* sdl);
    SDL_Texture* create(const Texture& texture);
    // A file picture at the size `halvings` asks for (or what was decoded ahead of it), or the
    // placeholder when the file cannot be read.
    SDL_Texture* loadFile(const Texture& texture, int halvings, Entry& entry);
    SDL_Texture* loadReduced(const Texture& texture, int halvings, Entry& entry);
    SDL_Texture* createFromImage(const DecodedImage& image);
    static void keep(Entry& entry, const ReducedPicture& picture);
    void uploadRows(Upload& upload, int rows);
    void finishUpload();
    bool upload(SDL_Texture* sdl, const Texture& texture);
    SDL_Texture* createPlaceholder(int width, int height);
    bool returnFreedMemory();  // false: a trim is already under way

    SDL_Renderer* renderer_;
    long frame_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
    SDL_Texture* white_ = nullptr;
    std::optional<Upload> upload_;
    std::size_t bytes_ = 0, peakBytes_ = 0;
    std::vector<std::uint64_t> heldRequests_;  // asked for again while held: kept a minute more
    std::size_t bytesUpSinceTrim_ = 0;          // pixels decoded ahead and taken up since the last trim
    int framesCaughtUp_ = 0;                    // frames since the worker last had a picture ready
    std::atomic<bool> trimming_{false};
    BackgroundTask trimmer_;  // after what it uses: joined first
};

}  // namespace platform
