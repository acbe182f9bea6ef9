// Draws the registries of render.h and ui.h with an SDL_Renderer: every camera into its render
// target, then the screen cameras in depth order into the screen picture. Headless the screen is
// drawn at the game's logical size; a window draws it at the size it shows it (straight into the
// window when it fills it, else into a picture of that size that the host letterboxes), and a
// read-back of the screen draws a frame at the logical size for it. Within a camera: sprites and world canvases by sorting layer,
// order in layer and creation, then the overlay canvases of that camera above them.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/render.h"
#include "platform/render_backend.h"
#include "platform/sdl/sdl_text_preparer.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/sdl/sdl_texture_cache.h"

namespace platform {

class Button;
class Canvas;
class Graphic;
class Engine;
class SpriteRenderer;
class Text;
class Texture;
class Transform;

class SdlRenderer final : public RenderBackend {
public:
    // `everyFrame`: draw in every render slot (a window); otherwise only when the screen is read.
    SdlRenderer(Engine& engine, SDL_Renderer* renderer, int screenWidth, int screenHeight, bool everyFrame);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool ok() const { return ok_; }

    void renderSlot() override;
    void renderCamera(Camera& camera) override;
    bool readPixels(Rect rect, std::vector<std::uint8_t>& out) override;
    void sceneLoading() override;
    void releaseHeldPictures() override;

    // Every camera now; then the screen picture is up to date.
    void renderFrame();
    void ensureFrameRendered();

    SDL_Renderer* sdl() const { return renderer_; }
    // The picture of the screen, at the size the window shows it, for a letterboxed window; when
    // the screen fills the window the frame is drawn straight into the window instead (drawsToWindow).
    SDL_Texture* screenTexture() const { return screen_; }
    bool drawsToWindow() const { return toWindow_; }
    // The window showed its picture: one drawn into the window must be drawn again to be read.
    void windowPresented();
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    int drawnWidth() const { return drawnWidth_; }  // the screen's size as drawn in the window
    int drawnHeight() const { return drawnHeight_; }
    SdlTextureCache& textures() { return textures_; }
    SdlTextRasterizer& text() { return text_; }
    long framesRendered() const { return framesRendered_; }
    // Texts shown from the pictures the worker drew while they lay beyond the view.
    long textsDrawnAhead() const { return textsDrawnAhead_; }

    // What a camera maps: world centre and half extents onto a pixel viewport of its target.
    struct View {
        float centreX = 0, centreY = 0;
        float scaleX = 1, scaleY = 1;  // pixels per world unit
        float width = 0, height = 0;   // viewport pixels
    };
    struct TextLook;

private:
    struct DrawItem {
        int group;  // 0: sprites and world canvases; 1: overlay canvases, above the scene
        SortKey key;
        const SpriteRenderer* sprite;
        const Canvas* canvas;
        bool operator<(const DrawItem& o) const { return group != o.group ? group < o.group : key < o.key; }
    };
    struct TextCache;
    std::optional<std::size_t> backdropCovering(const std::vector<DrawItem>& items, const View& view) const;
    void followWindow();
    void logTexturesHeld(const char* when);
    void drawScreen();
    bool readTarget(SDL_Texture* target, int width, int height, Rect rect, std::vector<std::uint8_t>& out);
    bool readScreenAtLogicalSize(Rect rect, std::vector<std::uint8_t>& out);
    SDL_Texture* createScreenTexture();
    bool holdScreenTexture(bool needed);
    SDL_Texture* screenTarget() const { return toWindow_ ? nullptr : screen_; }
    void drawCamera(Camera* camera, SDL_Texture* target, int targetWidth, int targetHeight);
    void drawSprite(const SpriteRenderer& sprite, const View& view);
    void drawCanvas(const Canvas& canvas, const View& view);
    void drawFocusRing(const Button& button, const View& view);
    void drawGraphic(const Graphic& graphic, const View& view);
    void drawText(const Text& text, const View& view);
    bool textMayShow(const Text& text, const TextLook& look, const View& view);
    bool pictureOfText(const Text& text, const TextLook& look, const View& view, TextCache& cache);
    void drawQuad(SDL_Texture* texture, const SDL_Rect* source, Rect local, const Transform& transform, Color color,
                  const View& view, bool flipX, bool flipY);
    void drawQuadScaled(SDL_Texture* texture, const SDL_Rect* source, Rect local, const Transform& transform,
                        Vec3 scale, Color color, const View& view, bool flipX, bool flipY);
    void drawPicture(const std::shared_ptr<const Texture>& texture, Rect region, Rect local, const Transform& transform,
                     Color color, const View& view, bool flipX, bool flipY);

    Engine& engine_;
    SDL_Renderer* renderer_;
    int width_, height_;
    int drawnWidth_, drawnHeight_;
    float densityScale_ = 1;  // below 1 while a read-back draws larger than the window: its copies do
    bool everyFrame_;
    bool ok_ = false;
    bool stale_ = true;
    bool toWindow_ = false;      // this frame is drawn into the window itself
    bool drawingScreen_ = true;  // the camera being drawn draws the screen, not a render target
    long framesRendered_ = 0;
    long textsDrawnAhead_ = 0;
    long slots_ = 0;  // engine frames, drawn or not
    long purgeAfterScene_ = -1;  // the engine frame that lets go what the old scene held (or what was let go)
    bool logTextures_ = false;
    SDL_Texture* screen_ = nullptr;
    SdlTextureCache textures_;
    SdlTextRasterizer text_;
    std::unique_ptr<SdlTextPreparer> preparer_;  // a window's texts drawn ahead, beyond the view
    std::vector<DrawItem> items_;  // one frame's drawing order, its room kept for the next
};

}  // namespace platform
