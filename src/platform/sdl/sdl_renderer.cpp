#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/engine.h"
#include "platform/focus_ring.h"
#include "platform/keyboard_focus.h"
#include "platform/log.h"
#include "platform/picture_halving.h"
#include "platform/picture_preloader.h"
#include "platform/threads.h"
#include "platform/render.h"
#include "platform/sdl/sdl_letterbox.h"
#include "platform/ui.h"

namespace platform {

// The renderer's memory of a drawn text: redrawn when the text, its size or its colours change.
struct SdlRenderer::TextLook {
    std::uint64_t revision = 0;
    int pixelSize = 0;
    int wrapWidth = 0;
    Uint8 r = 0, g = 0, b = 0;
    float scale = 1;  // pixels per world unit it is drawn for: follows the pixel size, not compared
    bool operator==(const TextLook& o) const {
        return revision == o.revision && pixelSize == o.pixelSize && wrapWidth == o.wrapWidth && r == o.r && g == o.g &&
               b == o.b;
    }
};
struct SdlRenderer::TextCache final : RenderCache {
    TextLook drawn;
    std::shared_ptr<Texture> picture;
    TextLook asked;  // what `preparing` draws, on the worker
    std::shared_ptr<SdlTextPreparer::Job> preparing;
};

namespace {

constexpr float kReferenceWidth = 1080.0f;  // text sizes are pixels of a 1080-wide screen
constexpr long kPurgeEveryFrames = 60;
constexpr long kIdleFramesKept = 600;    // ten seconds at 60 frames per second
// A new scene's first half second draws what it keeps of the old one; the rest goes then, before
// the new scene's pictures for later come in (a stage's disco and slow motion).
constexpr long kSceneGraceFrames = 30;
constexpr long kHeldDropFrames = 5;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SdlRenderer::View viewOf(const Camera* camera, float w, float h) {
    SdlRenderer::View v;
    v.width = w;
    v.height = h;
    float halfH = 0.5f * h / std::max(1.0f, w), halfW = 0.5f;  // no camera: one unit wide, centred
    if (camera) {
        const Vec3 p = camera->position();
        v.centreX = p.x;
        v.centreY = p.y;
        halfH = camera->orthographicSize();
        halfW = halfH * camera->aspect();
    }
    v.scaleX = halfW != 0 ? w / (2 * halfW) : 0;
    v.scaleY = halfH != 0 ? h / (2 * halfH) : 0;
    return v;
}

// A sprite's region as the whole pixels it names (as drawn before reduced copies existed).
Rect wholePixels(Rect r) { return {std::trunc(r.x), std::trunc(r.y), std::trunc(r.w), std::trunc(r.h)}; }

Rect anchoredBlock(const Rect& rect, Vec2 size, TextAnchor a) {
    const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - size.x) / 2 : rect.x + rect.w - size.x;
    const float y = row == 0 ? rect.y + rect.h - size.y : row == 1 ? rect.y + (rect.h - size.y) / 2 : rect.y;
    return {x, y, size.x, size.y};
}

// A quad `local` of an object at `p`, scaled by (sx, sy) and turned by `degrees`, in the
// viewport's pixels about the object's place; nothing when it is empty or cannot reach the viewport.
struct ScreenQuad {
    float px, py, left, right, bottom, top;
};
std::optional<ScreenQuad> quadOnView(Rect local, Vec3 p, float sx, float sy, float degrees,
                                     const SdlRenderer::View& view) {
    const float x0 = local.x * sx, x1 = (local.x + local.w) * sx;
    const float y0 = local.y * sy, y1 = (local.y + local.h) * sy;
    const float left = std::min(x0, x1) * view.scaleX, right = std::max(x0, x1) * view.scaleX;
    const float bottom = std::min(y0, y1) * view.scaleY, top = std::max(y0, y1) * view.scaleY;
    if (right - left <= 0 || top - bottom <= 0) return std::nullopt;
    const float px = view.width * 0.5f + (p.x - view.centreX) * view.scaleX;
    const float py = view.height * 0.5f - (p.y - view.centreY) * view.scaleY;
    if (degrees == 0) {
        if (px + right < 0 || px + left > view.width || py - bottom < 0 || py - top > view.height) return std::nullopt;
    } else {  // whatever the turn
        const float reach = std::max(std::fabs(left), std::fabs(right)) + std::max(std::fabs(top), std::fabs(bottom));
        if (px + reach < 0 || px - reach > view.width || py + reach < 0 || py - reach > view.height) return std::nullopt;
    }
    return ScreenQuad{px, py, left, right, bottom, top};
}

int outlinePixels(const Text& text, float scale) {
    if (!text.outline()) return 0;
    return std::max(1, static_cast<int>(std::lround(text.outlineWidth() * scale / kReferenceWidth)));
}

TextStyle textStyle(const Text& text, const SdlRenderer::TextLook& look) {
    const Color color = text.effectiveColor();
    TextStyle style;
    style.weight = text.fontWeight();
    style.pixelSize = look.pixelSize;
    style.align = static_cast<int>(text.alignment()) % 3;
    style.lineSpacing = text.lineSpacing();
    style.wrapWidth = look.wrapWidth;
    style.fill = {color.r, color.g, color.b, 1};
    style.outlinePixels = outlinePixels(text, look.scale);
    style.outline = text.outlineColor();
    return style;
}

}  // namespace

SdlRenderer::SdlRenderer(Engine& engine, SDL_Renderer* renderer, int screenWidth, int screenHeight, bool everyFrame)
    : engine_(engine), renderer_(renderer), width_(std::max(1, screenWidth)), height_(std::max(1, screenHeight)),
      drawnWidth_(width_), drawnHeight_(height_), everyFrame_(everyFrame), textures_(renderer) {
    const char* logTextures = std::getenv("QUILLMOOR_TEXTURE_LOG");
    logTextures_ = logTextures && *logTextures && *logTextures != '0';
    if (everyFrame_) followWindow();
    screen_ = createScreenTexture();
    if (!screen_) {
        logError(std::string("cannot create the screen picture: ") + SDL_GetError());
        return;
    }
    ok_ = true;
    RenderBackend::setCurrent(this);
    // A window draws every frame: pictures the game asks for ahead are worth decoding on a worker.
    // Decoded at the size the window draws the pictures, which are made for a 1080-wide screen.
    if (everyFrame_) {
        PicturePreloader::instance().setHalvings(halvingsFor(static_cast<float>(drawnWidth_) / kReferenceWidth));
        PicturePreloader::instance().setEnabled(true);
        if (workerThreadsAvailable()) preparer_ = std::make_unique<SdlTextPreparer>();
    }
}

SdlRenderer::~SdlRenderer() {
    if (everyFrame_) {
        const auto megabytes = [](std::size_t bytes) { return std::to_string((bytes + (1u << 19)) >> 20); };
        log("textures: at most " + megabytes(textures_.peakBytes()) + " MB at once");
    }
    if (RenderBackend::current() == this) RenderBackend::setCurrent(nullptr);
    if (everyFrame_) PicturePreloader::instance().setEnabled(false);
    if (screen_) SDL_DestroyTexture(screen_);
}

void SdlRenderer::renderSlot() {
    stale_ = true;
    // Idle pictures leave video memory on the engine's frames, not on drawn ones: headless runs
    // draw only for the photo and captures, and would otherwise keep every picture those showed.
    if (++slots_ % kPurgeEveryFrames == 0 || slots_ == purgeAfterScene_) {
        textures_.purge(slots_, kIdleFramesKept);
        if (logTextures_) logTexturesHeld("");
    }
    if (everyFrame_) {
        textures_.uploadAhead();
        renderFrame();
    }
}

// The stage left behind (its every mood held since it began) and the panels the old scene asked
// for go half a second into the new scene unless it draws them or asks for them again.
void SdlRenderer::sceneLoading() {
    if (logTextures_) logTexturesHeld(", a new scene");
    textures_.releaseHolds(slots_ - kIdleFramesKept + kSceneGraceFrames);
    purgeAfterScene_ = slots_ + kSceneGraceFrames + 1;
}

// What the game asked for ahead and has not shown goes in a few frames, unless it is asked for again
// meanwhile (the next frame's uploads renew those holds before it goes).
void SdlRenderer::releaseHeldPictures() {
    textures_.dropHolds(slots_ - kIdleFramesKept + kHeldDropFrames);
    purgeAfterScene_ = std::max(purgeAfterScene_, slots_ + kHeldDropFrames + 1);
}

// QUILLMOOR_TEXTURE_LOG=1: a line a second and one at each new scene, for memory measurements.
void SdlRenderer::logTexturesHeld(const char* when) {
    log("textures held at frame " + std::to_string(slots_) + when + ": " + std::to_string(textures_.size()) + ", " +
        std::to_string(textures_.bytes() >> 10) + " KB: " + textures_.describeHeld());
}

void SdlRenderer::ensureFrameRendered() {
    if (stale_) renderFrame();
}

// The screen is drawn at the size the window shows it: a 540-wide window showing a 1080-wide
// screen draws a quarter of its pixels, and its pictures halved. A screen filling the window is
// drawn into it directly: no picture of the screen to draw first and then copy over the window.
void SdlRenderer::followWindow() {
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_Rect box{0, 0, width_, height_};
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) box = letterboxRect(w, h, width_, height_);
    toWindow_ = box.w == w && box.h == h;
    if (box.w == drawnWidth_ && box.h == drawnHeight_) return;
    drawnWidth_ = box.w;
    drawnHeight_ = box.h;
    PicturePreloader::instance().setHalvings(halvingsFor(static_cast<float>(drawnWidth_) / kReferenceWidth));
}

SDL_Texture* SdlRenderer::createScreenTexture() {
    SDL_Texture* screen =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, drawnWidth_, drawnHeight_);
    if (screen) SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    return screen;
}

// The picture of the screen exists only while the window shows it letterboxed, at the size shown:
// drawn straight into the window, its megabytes are let go.
bool SdlRenderer::holdScreenTexture(bool needed) {
    int w = 0, h = 0;
    const bool resized = screen_ && SDL_QueryTexture(screen_, nullptr, nullptr, &w, &h) == 0 &&
                         (w != drawnWidth_ || h != drawnHeight_);
    if ((!needed || resized) && screen_) {
        SDL_DestroyTexture(screen_);
        screen_ = nullptr;
    }
    if (needed && !screen_) {
        screen_ = createScreenTexture();
        if (!screen_) logWarningOnce(std::string("cannot create the screen picture: ") + SDL_GetError());
    }
    return !needed || screen_;
}

void SdlRenderer::windowPresented() {
    if (toWindow_) stale_ = true;  // what a window showed is gone once shown
}

void SdlRenderer::renderFrame() {
    if (!ok_) return;
    if (everyFrame_) followWindow();
    if (!holdScreenTexture(!toWindow_)) return;
    ++framesRendered_;
    drawScreen();
    stale_ = false;
}

// Cameras with a target first, then those of the screen in depth order, at the screen's drawn size.
void SdlRenderer::drawScreen() {
    Canvas::followCameras();
    std::vector<Camera*> cams;
    for (auto* c : Camera::all())
        if (&c->engine() == &engine_ && c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });

    for (auto* c : cams)
        if (c->targetTexture()) renderCamera(*c);
    bool drewScreen = false;
    for (auto* c : cams) {
        if (c->targetTexture()) continue;
        drawCamera(c, screenTarget(), drawnWidth_, drawnHeight_);
        drewScreen = true;
    }
    if (!drewScreen) drawCamera(nullptr, screenTarget(), drawnWidth_, drawnHeight_);
}

void SdlRenderer::renderCamera(Camera& camera) {
    if (!ok_ || !holdScreenTexture(!toWindow_)) return;
    Canvas::followCameras();
    if (const auto& target = camera.targetTexture()) {
        if (SDL_Texture* t = textures_.target(target)) drawCamera(&camera, t, target->width(), target->height());
    } else {
        drawCamera(&camera, screenTarget(), drawnWidth_, drawnHeight_);
    }
}

void SdlRenderer::drawCamera(Camera* camera, SDL_Texture* target, int targetWidth, int targetHeight) {
    SDL_SetRenderTarget(renderer_, target);
    drawingScreen_ = target == screenTarget();
    SDL_Rect viewport{0, 0, targetWidth, targetHeight};
    if (camera) {
        const Rect v = camera->viewportRect();
        viewport.x = static_cast<int>(std::lround(v.x * targetWidth));
        viewport.w = static_cast<int>(std::lround(v.w * targetWidth));
        viewport.h = static_cast<int>(std::lround(v.h * targetHeight));
        viewport.y = targetHeight - static_cast<int>(std::lround(v.y * targetHeight)) - viewport.h;
    }
    if (viewport.w <= 0 || viewport.h <= 0) return;
    SDL_RenderSetViewport(renderer_, &viewport);
    const View view = viewOf(camera, static_cast<float>(viewport.w), static_cast<float>(viewport.h));

    std::vector<DrawItem>& items = items_;
    items.clear();
    items.reserve(SpriteRenderer::all().size() + Canvas::all().size());
    for (const auto* s : SpriteRenderer::all())
        if (&s->engine() == &engine_ && s->isVisible()) items.push_back({0, s->sortKey(), s, nullptr});
    for (const auto* c : Canvas::all()) {
        if (&c->engine() != &engine_ || !c->isVisible()) continue;
        if (c->overlay() && camera && c->effectiveCamera() != camera) continue;
        items.push_back({c->overlay() ? 1 : 0, c->sortKey(), nullptr, c});
    }
    std::sort(items.begin(), items.end());
    // What an opaque picture over the whole view hides is not drawn, nor the clear under it.
    const std::optional<std::size_t> cover = backdropCovering(items, view);
    if (!cover && (!camera || camera->clearFlags() == CameraClear::SolidColor)) {
        const Color bg = camera ? camera->backgroundColor() : Color::black();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), byte(bg.a));
        const SDL_Rect whole{0, 0, viewport.w, viewport.h};
        SDL_RenderFillRect(renderer_, &whole);
    }
    for (std::size_t i = cover.value_or(0); i < items.size(); ++i) {
        if (items[i].sprite) drawSprite(*items[i].sprite, view);
        else drawCanvas(*items[i].canvas, view);
    }
    SDL_RenderSetViewport(renderer_, nullptr);
}

// Backgrounds lie at the back of the scene: the last of its first few sprites that is opaque,
// unturned and over the whole view is where drawing starts; none: drawing starts from the clear.
std::optional<std::size_t> SdlRenderer::backdropCovering(const std::vector<DrawItem>& items, const View& view) const {
    constexpr std::size_t kBackdropsLookedAt = 8;
    if (view.scaleX <= 0 || view.scaleY <= 0) return std::nullopt;
    // A quarter pixel short of an edge still covers the centres of the pixels along it.
    const float slackX = 0.25f / view.scaleX, slackY = 0.25f / view.scaleY;
    const float halfW = 0.5f * view.width / view.scaleX, halfH = 0.5f * view.height / view.scaleY;
    std::optional<std::size_t> cover;
    for (std::size_t i = 0; i < items.size() && i < kBackdropsLookedAt && items[i].group == 0; ++i) {
        const SpriteRenderer* s = items[i].sprite;
        if (!s || s->color().a < 1 || !s->sprite().texture()) continue;
        if (!textures_.knownOpaque(*s->sprite().texture()) || std::fabs(s->transform().rotation()) > 1e-3f) continue;
        const Rect b = s->bounds();
        if (b.x <= view.centreX - halfW + slackX && b.y <= view.centreY - halfH + slackY &&
            b.x + b.w >= view.centreX + halfW - slackX && b.y + b.h >= view.centreY + halfH - slackY)
            cover = i;
    }
    return cover;
}

void SdlRenderer::drawQuad(SDL_Texture* texture, const SDL_Rect* source, Rect local, const Transform& transform,
                           Color color, const View& view, bool flipX, bool flipY) {
    if (!texture || color.a <= 0) return;
    drawQuadScaled(texture, source, local, transform, transform.lossyScale(), color, view, flipX, flipY);
}

void SdlRenderer::drawQuadScaled(SDL_Texture* texture, const SDL_Rect* source, Rect local, const Transform& transform,
                                 Vec3 s, Color color, const View& view, bool flipX, bool flipY) {
    const float sx = flipX ? -s.x : s.x, sy = flipY ? -s.y : s.y;
    const std::optional<ScreenQuad> quad = quadOnView(local, transform.position(), sx, sy, transform.rotation(), view);
    if (!quad) return;
    const auto [px, py, left, right, bottom, top] = *quad;
    const SDL_FRect dst{px + left, py - top, right - left, top - bottom};
    const SDL_FPoint centre{-left, top};
    const int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, byte(color.r), byte(color.g), byte(color.b));
    SDL_SetTextureAlphaMod(texture, byte(color.a));
    SDL_RenderCopyExF(renderer_, texture, source, &dst, -transform.rotation(), &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

// `region` is in the texture's pixels (top-left origin); what is drawn is the copy sized for how
// many screen pixels each picture pixel covers here (blown-up objects count as drawn larger).
void SdlRenderer::drawPicture(const std::shared_ptr<const Texture>& texture, Rect region, Rect local,
                              const Transform& transform, Color color, const View& view, bool flipX, bool flipY) {
    if (!texture || color.a <= 0 || region.w <= 0 || region.h <= 0) return;
    const Vec3 scale = transform.lossyScale();
    const float enlarged = std::max({1.0f, std::fabs(scale.x), std::fabs(scale.y)});
    // A window asks for a picture beyond its view ahead, instead of loading it in this frame.
    if (everyFrame_ && !quadOnView(local, transform.position(), scale.x, scale.y, transform.rotation(), view)) {
        if (!textures_.touch(*texture)) PicturePreloader::instance().request(texture);
        return;
    }
    const float density = std::max(local.w * view.scaleX / region.w, local.h * view.scaleY / region.h) * enlarged;
    const SdlTextureCache::Picture picture = textures_.picture(texture, density * densityScale_);
    if (!picture.texture) return;
    // An opaque picture at full opacity replaces what lies under it: nothing there to read and blend.
    const bool replaces = picture.opaque && byte(color.a) == 255;
    SDL_SetTextureBlendMode(picture.texture, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect source = picture.source(region);
    if (!picture.cut(source, local)) return;  // nothing but the transparent border there
    drawQuadScaled(picture.texture, &source, local, transform, scale, color, view, flipX, flipY);
}

void SdlRenderer::drawSprite(const SpriteRenderer& sr, const View& view) {
    const Sprite& sprite = sr.sprite();
    drawPicture(sprite.texture(), wholePixels(sprite.region()), sprite.localBounds(), sr.transform(), sr.color(), view,
                sr.flipX(), sr.flipY());
}

void SdlRenderer::drawCanvas(const Canvas& canvas, const View& view) {
    for (const auto* g : canvas.graphicsInOrder())
        if (g->enabled()) drawGraphic(*g, view);
    // The ring is for the player's eyes: a camera drawing into a picture (a photo) leaves it out.
    if (!drawingScreen_) return;
    if (const Button* focused = KeyboardFocus::current(); focused && KeyboardFocus::canvasOf(*focused) == &canvas)
        drawFocusRing(*focused, view);
}

// A thick cyan band with a dark rim round the focused button, following the shape of its picture
// (cyan: the game's own highlights, a selected shop card for one, are yellow), the same width on
// every button whatever its scale, turning and pulsing with it.
void SdlRenderer::drawFocusRing(const Button& button, const View& view) {
    constexpr float kGap = 8 / kReferenceWidth, kBand = 14 / kReferenceWidth, kRim = 5 / kReferenceWidth;
    const Transform& t = button.transform();
    const Vec3 scale = t.lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    const FocusRingShape shape = focusRingShape(button);
    const Vec3 p = t.position();
    const float angle = t.rotation() * std::numbers::pi_v<float> / 180;
    const float c = std::cos(angle), s = std::sin(angle);
    auto band = [&](float from, float to, Color color) {
        const SDL_Color tint{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
        std::vector<SDL_Vertex> vertices;
        for (const Vec2 q : focusRingBand(shape, from, to)) {
            const float wx = p.x + c * q.x - s * q.y, wy = p.y + s * q.x + c * q.y;
            vertices.push_back({{view.width * 0.5f + (wx - view.centreX) * view.scaleX,
                                 view.height * 0.5f - (wy - view.centreY) * view.scaleY},
                                tint,
                                {0, 0}});
        }
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    };
    band(kGap - kRim, kGap + kBand + kRim, {0.12f, 0.06f, 0.16f, 1});
    band(kGap, kGap + kBand, {0.25f, 0.9f, 1.0f, 1});
}

void SdlRenderer::drawGraphic(const Graphic& graphic, const View& view) {
    const Color color = graphic.effectiveColor();
    const Rect rect = graphic.rectTransform().rect();
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        const Sprite& sprite = image->sprite();
        if (!sprite.valid()) {
            drawQuad(textures_.white(), nullptr, rect, graphic.transform(), color, view, false, false);
            return;
        }
        Rect area = rect;
        if (image->preserveAspect()) {
            const Vec2 size = sprite.size();
            const float k = std::min(rect.w / size.x, rect.h / size.y);
            area = {rect.x + (rect.w - size.x * k) / 2, rect.y + (rect.h - size.y * k) / 2, size.x * k, size.y * k};
        }
        drawPicture(sprite.texture(), wholePixels(sprite.region()), area, graphic.transform(), color, view, false, false);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        const auto& texture = raw->texture();
        if (!texture) {
            drawQuad(textures_.white(), nullptr, rect, graphic.transform(), color, view, false, false);
            return;
        }
        const Rect uv = raw->uvRect();
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const Rect source{std::round(uv.x * tw), std::round((1 - uv.y - uv.h) * th), std::round(uv.w * tw),
                          std::round(uv.h * th)};
        drawPicture(texture, source, rect, graphic.transform(), color, view, false, false);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        drawText(*text, view);
    }
}

void SdlRenderer::drawText(const Text& text, const View& view) {
    if (text.text().empty() || view.scaleY <= 0) return;
    const Color color = text.effectiveColor();
    const Rect rect = text.rectTransform().rect();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * view.scaleY / kReferenceWidth)));
    const int wrapWidth = text.wrap() ? std::max(1, static_cast<int>(rect.w * view.scaleY)) : 0;
    auto* cache = dynamic_cast<TextCache*>(text.renderCache());
    if (!cache) {
        text.setRenderCache(std::make_unique<TextCache>());
        cache = static_cast<TextCache*>(text.renderCache());
    }
    const TextLook look{text.revision(), pixelSize, wrapWidth, byte(color.r), byte(color.g), byte(color.b), view.scaleY};
    if (cache->drawn != look && !pictureOfText(text, look, view, *cache)) return;
    if (!cache->picture) return;
    const float scale = cache->drawn.scale;
    const Vec2 size{cache->picture->width() / scale, cache->picture->height() / scale};
    const Rect block = anchoredBlock(rect, size, text.alignment());
    drawQuad(textures_.get(cache->picture), nullptr, block, text.transform(), {1, 1, 1, color.a}, view, false, false);
}

// Whether any of the text's picture could fall in the view, told without drawing it: whatever its
// size up to the largest it can be, anchored in the text's rectangle it lies within the block of
// that largest size.
bool SdlRenderer::textMayShow(const Text& text, const TextLook& look, const View& view) {
    const auto most = text_.sizeAtMost(text.text(), textStyle(text, look));
    if (!most) return false;
    const Vec2 bound{static_cast<float>(most->first) / look.scale, static_cast<float>(most->second) / look.scale};
    const Rect block = anchoredBlock(text.rectTransform().rect(), bound, text.alignment());
    const Vec3 s = text.transform().lossyScale();
    return quadOnView(block, text.transform().position(), s.x, s.y, text.transform().rotation(), view).has_value();
}

// Draws the text's picture for `look` into the cache, or, while the text lies beyond the view,
// hands it to the worker and says it is not to be drawn yet.
bool SdlRenderer::pictureOfText(const Text& text, const TextLook& look, const View& view, TextCache& cache) {
    if (cache.preparing && (!preparer_ || cache.asked != look)) {
        if (preparer_) preparer_->drop(*cache.preparing);  // changed since: it would show the old text
        cache.preparing.reset();
    }
    const bool beyondView = preparer_ && !textMayShow(text, look, view);
    if (beyondView && (!cache.preparing || !preparer_->ready(*cache.preparing))) {
        if (!cache.preparing) {
            cache.preparing = preparer_->prepare(text.text(), textStyle(text, look));
            cache.asked = look;
        }
        return false;
    }
    std::optional<std::shared_ptr<Texture>> prepared;
    if (cache.preparing) prepared = preparer_->take(*cache.preparing);
    cache.preparing.reset();
    if (prepared) ++textsDrawnAhead_;
    cache.picture = prepared ? std::move(*prepared) : text_.rasterize(text.text(), textStyle(text, look));
    cache.drawn = look;
    return true;
}

bool SdlRenderer::readPixels(Rect rect, std::vector<std::uint8_t>& out) {
    if (!ok_) return false;
    // A headless frame is drawn only now that someone looks at it (targets of cameras included).
    ensureFrameRendered();
    if (const auto active = RenderTexture::active()) {
        SDL_Texture* target = textures_.target(active);
        return target && readTarget(target, active->width(), active->height(), rect, out);
    }
    if (drawnWidth_ != width_ || drawnHeight_ != height_) return readScreenAtLogicalSize(rect, out);
    if (!toWindow_ && !screen_) return false;
    return readTarget(screenTarget(), width_, height_, rect, out);
}

// A photo or a capture of a window that draws the screen at another size: one frame drawn at the
// game's own size into a picture of its own, with the copies of the pictures the window holds (none
// made larger for it: they would stay, drawn every frame).
bool SdlRenderer::readScreenAtLogicalSize(Rect rect, std::vector<std::uint8_t>& out) {
    SDL_Texture* full = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!full) {
        logWarningOnce(std::string("cannot read the screen back: ") + SDL_GetError());
        return false;
    }
    SDL_Texture* const shown = screen_;
    const bool toWindow = toWindow_;
    const int drawnWidth = drawnWidth_, drawnHeight = drawnHeight_;
    screen_ = full;
    toWindow_ = false;
    densityScale_ = static_cast<float>(drawnWidth) / static_cast<float>(width_);
    drawnWidth_ = width_;
    drawnHeight_ = height_;
    drawScreen();
    const bool read = readTarget(full, width_, height_, rect, out);
    screen_ = shown;
    toWindow_ = toWindow;
    drawnWidth_ = drawnWidth;
    drawnHeight_ = drawnHeight;
    densityScale_ = 1;
    SDL_DestroyTexture(full);
    stale_ = true;  // the window's own frame is drawn again before it is shown
    return read;
}

bool SdlRenderer::readTarget(SDL_Texture* target, int tw, int th, Rect rect, std::vector<std::uint8_t>& out) {
    const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
    out.assign(static_cast<std::size_t>(std::max(0, w)) * std::max(0, h) * 4, 0);
    // The part of the rectangle inside the target, in SDL's top-left coordinates.
    const int x0 = std::max(0, static_cast<int>(rect.x)), x1 = std::min(tw, static_cast<int>(rect.x) + w);
    const int y0 = std::max(0, static_cast<int>(rect.y)), y1 = std::min(th, static_cast<int>(rect.y) + h);
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_Rect area{x0, th - y1, x1 - x0, y1 - y0};
    std::vector<std::uint8_t> part(static_cast<std::size_t>(area.w) * area.h * 4);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, part.data(), area.w * 4) != 0) {
        logWarningOnce(std::string("cannot read the screen back: ") + SDL_GetError());
        return false;
    }
    // Row r of `part` (from the top) is screen row y1 - 1 - r; in `out` that is row (y top) offset.
    const int outTop = static_cast<int>(rect.y) + h;  // screen row just above the rectangle
    for (int row = 0; row < area.h; ++row) {
        const int screenY = y1 - 1 - row;
        const int outRow = outTop - 1 - screenY;
        const int outCol = x0 - static_cast<int>(rect.x);
        std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(row) * area.w * 4, area.w * 4,
                    out.begin() + (static_cast<std::ptrdiff_t>(outRow) * w + outCol) * 4);
    }
    return true;
}

}  // namespace platform
