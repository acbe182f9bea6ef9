// Draws the registries of render.h and ui.h with an SDL_Renderer: every camera into its render
// target, then the screen cameras in depth order into the screen picture (the game's logical size;
// the window shows it letterboxed). Within a camera: sprites and world canvases by sorting layer,
// order in layer and creation, then the overlay canvases of that camera above them.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "platform/render_backend.h"
#include "platform/sdl/sdl_text_rasterizer.h"
#include "platform/sdl/sdl_texture_cache.h"

namespace platform {

class Button;
class Canvas;
class Graphic;
class Engine;
class SpriteRenderer;
class Text;
class Transform;

class SdlRenderer final : public RenderBackend {
public:
    // `everyFrame`: draw in every render slot (a window); otherwise only when the screen is read.
    SdlRenderer(Engine& engine, SDL_Renderer* renderer, int screenWidth, int screenHeight, bool everyFrame);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool ok() const { return screen_ != nullptr; }

    void renderSlot() override;
    void renderCamera(Camera& camera) override;
    bool readPixels(Rect rect, std::vector<std::uint8_t>& out) override;

    // Every camera now; then the screen picture is up to date.
    void renderFrame();
    void ensureFrameRendered();

    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Texture* screenTexture() const { return screen_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    SdlTextureCache& textures() { return textures_; }
    SdlTextRasterizer& text() { return text_; }
    long framesRendered() const { return framesRendered_; }

    // What a camera maps: world centre and half extents onto a pixel viewport of its target.
    struct View {
        float centreX = 0, centreY = 0;
        float scaleX = 1, scaleY = 1;  // pixels per world unit
        float width = 0, height = 0;   // viewport pixels
    };

private:
    void drawCamera(Camera* camera, SDL_Texture* target, int targetWidth, int targetHeight);
    void drawSprite(const SpriteRenderer& sprite, const View& view);
    void drawCanvas(const Canvas& canvas, const View& view);
    void drawFocusRing(const Button& button, const View& view);
    void drawGraphic(const Graphic& graphic, const View& view);
    void drawText(const Text& text, const View& view);
    void drawQuad(SDL_Texture* texture, const SDL_Rect* source, Rect local, const Transform& transform, Color color,
                  const View& view, bool flipX, bool flipY);

    Engine& engine_;
    SDL_Renderer* renderer_;
    int width_, height_;
    bool everyFrame_;
    bool stale_ = true;
    bool drawingScreen_ = true;  // the camera being drawn draws the screen, not a render target
    long framesRendered_ = 0;
    long slots_ = 0;  // engine frames, drawn or not
    SDL_Texture* screen_ = nullptr;
    SdlTextureCache textures_;
    SdlTextRasterizer text_;
};

}  // namespace platform
