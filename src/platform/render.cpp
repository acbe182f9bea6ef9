/*
 * Holds what is to be drawn and where it lands on the screen, and leaves the drawing and the
 * reading back of pixels to the current RenderBackend. Sprites cut regions out of shared textures;
 * sprite renderers and cameras enter process-wide lists when added and take themselves out before
 * they are freed. A renderer's sort key joins its layer's index, its order and a running number,
 * and the layer table's generation tells it when the cached index is stale. Apart from the texture
 * ids, this shared state has no lock, so changes to it must not run at the same time.
 */
#include "platform/render.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/engine.h"
#include "platform/image_codec.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render_backend.h"
#include "platform/storage.h"

namespace platform {
namespace {

// Atomic, so textures may be made on several threads at once. The first id is 1, which leaves 0
// free.
std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> ids{0};
    return ++ids;
}

// A plain counter, unlike the texture ids, so it must not be called from two threads at once.
std::uint64_t nextDrawSequence() {
    static std::uint64_t sequence = 0;
    return ++sequence;
}

// Clamps before scaling, so values outside 0 to 1 do not wrap round in the byte, and rounds to the
// nearest: 0.5 gives 127.5 and so 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Keeps the order of the remaining items, which Camera::main() relies on. An item that is not in
// the list changes nothing.
template <class T>
void eraseFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Headless runs without a renderer draw nothing by design: say so once, as a plain line.
void logOnceWithoutRenderer(bool& said, const std::string& text) {
    if (said) return;
    said = true;
    log(text);
}

// A bare pointer that owns nothing: whoever sets a backend must keep it alive until another one or
// null takes its place.
RenderBackend*& backendSlot() {
    static RenderBackend* backend = nullptr;
    return backend;
}

}  // namespace

// ---- render backend ----

RenderBackend* RenderBackend::current() { return backendSlot(); }
void RenderBackend::setCurrent(RenderBackend* backend) { backendSlot() = backend; }

// ---- textures ----

Texture::Texture(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)), id_(nextTextureId()) {}

namespace {
// Texture's constructor is protected; these small subclasses give the factories access.
struct FileTexture final : Texture {
    // Only the path is kept and nothing is loaded here, so the size is whatever the caller states.
    FileTexture(std::string path, int w, int h) : Texture(w, h) { path_ = std::move(path); }
};
struct PixelTexture final : Texture {
    PixelTexture(int w, int h, std::vector<std::uint8_t> rgba) : Texture(w, h) {
        pixels_ = std::move(rgba);
        // Makes the buffer exactly four bytes per pixel: missing pixels become transparent black
        // and surplus bytes are cut. It uses the members, which are already clamped, and not the
        // parameters, where a negative size would turn into a huge count.
        pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
    }
};
}  // namespace

std::shared_ptr<Texture> Texture::fromFile(std::string path, int width, int height) {
    return std::make_shared<FileTexture>(std::move(path), width, height);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    return std::make_shared<PixelTexture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::solid(int width, int height, Color color) {
    // Clamped like the Texture constructor does, and before the multiplication, because a negative
    // int would become enormous as a size_t.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height) * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = toByte(color.r);
        px[i + 1] = toByte(color.g);
        px[i + 2] = toByte(color.b);
        px[i + 3] = toByte(color.a);
    }
    return fromPixels(width, height, std::move(px));
}

// ---- render texture ----

namespace {
// The slot shares ownership, so the active target lives on until another one or null replaces it.
std::shared_ptr<RenderTexture>& activeTarget() {
    static std::shared_ptr<RenderTexture> target;
    return target;
}
}  // namespace

// A target is at least one pixel each way, whereas a plain Texture may be 0 wide or high.
std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, int depthBits) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(std::max(1, width), std::max(1, height), depthBits));
}

void RenderTexture::setActive(std::shared_ptr<RenderTexture> target) { activeTarget() = std::move(target); }
std::shared_ptr<RenderTexture> RenderTexture::active() { return activeTarget(); }

// ---- texture 2D ----

Texture2D::Texture2D(int width, int height) : Texture(width, height) {
    // Starts out transparent black. The top row comes first in memory, although the pixel methods
    // count y from the bottom.
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::create(int width, int height) {
    return std::shared_ptr<Texture2D>(new Texture2D(std::max(1, width), std::max(1, height)));
}

Color Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // y = 0 is the bottom row, which is stored last. In a texture 2 wide and 4 high, pixel (1, 0)
    // is in row 3 and starts at byte (3 * 2 + 1) * 4 = 28.
    const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

void Texture2D::setPixel(int x, int y, Color c) {
    // Writes outside are dropped, so a caller may draw shapes that overlap the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    pixels_[i] = toByte(c.r);
    pixels_[i + 1] = toByte(c.g);
    pixels_[i + 2] = toByte(c.b);
    pixels_[i + 3] = toByte(c.a);
}

void Texture2D::fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) setPixel(x, y, c);
}

// Copies a part of the active render texture, or of the screen when none is active, to (destX,
// destY), counted from the bottom left. Without a renderer, or when the backend's read fails, the
// texture keeps its pixels.
void Texture2D::readPixels(Rect screenRect, int destX, int destY) {
    auto* backend = RenderBackend::current();
    if (!backend) {
        static bool said = false;
        logOnceWithoutRenderer(said, "reading the screen back needs a renderer; this run has none");
        return;
    }
    // Only the part inside the source is read; the rest of this texture stays as it is.
    const auto source = RenderTexture::active();
    const float sw = static_cast<float>(source ? source->width() : Screen::width());
    const float sh = static_cast<float>(source ? source->height() : Screen::height());
    const float x0 = std::max(0.0f, std::floor(screenRect.x)), y0 = std::max(0.0f, std::floor(screenRect.y));
    // Position and length are rounded down separately: x = 1.5 with w = 3.7 covers pixels 1 to 3,
    // so the copy never gets wider than the whole part of w.
    const float x1 = std::min(sw, std::floor(screenRect.x) + std::floor(screenRect.w));
    const float y1 = std::min(sh, std::floor(screenRect.y) + std::floor(screenRect.h));
    if (x1 <= x0 || y1 <= y0) return;
    // What was clipped off at the left or bottom moves the destination by as much, so the
    // remaining pixels stay in their places: a rect from x = -3 starts at 0 and lands 3 pixels
    // further right.
    destX += static_cast<int>(x0 - std::floor(screenRect.x));
    destY += static_cast<int>(y0 - std::floor(screenRect.y));
    const Rect rect{x0, y0, x1 - x0, y1 - y0};
    std::vector<std::uint8_t> read;
    // The loops below index `read` without a further check, so a backend that reports success must
    // have filled four bytes for each pixel of the rect.
    if (!backend->readPixels(rect, read)) return;
    const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
    // `read` is top row first; row r from the top is y = h - 1 - r from the bottom.
    for (int r = 0; r < h; ++r) {
        const int ty = destY + (h - 1 - r);
        if (ty < 0 || ty >= height_) continue;
        for (int c = 0; c < w; ++c) {
            const int tx = destX + c;
            if (tx < 0 || tx >= width_) continue;
            const std::size_t src = (static_cast<std::size_t>(r) * w + c) * 4;
            // The row is flipped a second time, from y counted upwards back to top row first in
            // memory. The destination has bounds of its own, so each pixel is tested above as
            // well.
            const std::size_t dst = (static_cast<std::size_t>(height_ - 1 - ty) * width_ + tx) * 4;
            std::copy_n(read.begin() + static_cast<std::ptrdiff_t>(src), 4, pixels_.begin() + static_cast<std::ptrdiff_t>(dst));
        }
    }
}

std::vector<std::uint8_t> Texture2D::encodeToPNG() const { return encodePng(width_, height_, pixels_); }

bool Texture2D::writePng(const std::string& path) const {
    const auto png = encodeToPNG();
    // Empty bytes count as a failed encoding; returning here keeps an empty file from replacing an
    // existing picture.
    if (png.empty()) return false;
    const auto result = Storage::writeFileAtomic(path, std::string(png.begin(), png.end()));
    if (!result.ok) logWarning("cannot write the picture " + path + ": " + result.error);
    return result.ok;
}

// ---- sprite ----

Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect region, Vec2 pivot, float pixelsPerUnit, std::string name)
    : texture_(std::move(texture)), region_(region), pivot_(pivot),
      ppu_(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit), name_(std::move(name)) {}

Sprite Sprite::fromTexture(std::shared_ptr<const Texture> texture, Vec2 pivot, float pixelsPerUnit, std::string name) {
    // Worked out before the texture is moved into the constructor, as the pointer is empty after
    // that. A null texture gives an empty region.
    const Rect region = texture ? Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                                : Rect{};
    return Sprite(std::move(texture), region, pivot, pixelsPerUnit, std::move(name));
}

// In world units: a region of 200 pixels at 100 pixels per unit is 2 wide. The division is sound
// because the constructor replaces a zero or negative scale with the default.
Vec2 Sprite::size() const { return valid() ? Vec2{region_.w / ppu_, region_.h / ppu_} : Vec2{}; }

// The pivot is a fraction of the size and sits at the local origin: a 2 by 1 sprite with pivot
// (0.5, 0.5) spans from (-1, -0.5) to (1, 0.5).
Rect Sprite::localBounds() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The name is left out, so two sprites that differ only in name are equal. Textures are compared
// by pointer, not by their pixels.
bool Sprite::operator==(const Sprite& o) const {
    return texture_ == o.texture_ && region_ == o.region_ && pivot_ == o.pivot_ && ppu_ == o.ppu_;
}

// ---- sorting layers ----

namespace {
struct LayerTable {
    std::vector<std::string> names = SortingLayers::defaultOrder();
    // Starts at 1 and only grows, so 0 can serve as the mark of a renderer whose layer still has
    // to be looked up.
    std::uint64_t generation = 1;
};
LayerTable& layers() {
    static LayerTable table;
    return table;
}
}  // namespace

const std::vector<std::string>& SortingLayers::defaultOrder() {
    static const std::vector<std::string> order = {"Default", "ZombieBack", "ZombieFront", "Head",
                                                   "HeadFront", "WeaponFront", "SangBouge", "SangBougePas",
                                                   "UI", "AvantPlan1"};
    return order;
}

// The first of any duplicates keeps its place, and Default is put in front if it is missing: UI,
// Head, UI becomes Default, UI, Head. The new generation makes every renderer look up its index
// again at its next sortKey().
void SortingLayers::setOrder(std::vector<std::string> names) {
    std::vector<std::string> unique;
    for (auto& n : names)
        if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(std::move(n));
    if (std::find(unique.begin(), unique.end(), "Default") == unique.end()) unique.insert(unique.begin(), "Default");
    layers().names = std::move(unique);
    ++layers().generation;
}

const std::vector<std::string>& SortingLayers::order() { return layers().names; }

bool SortingLayers::exists(const std::string& name) {
    const auto& n = layers().names;
    return std::find(n.begin(), n.end(), name) != n.end();
}

int SortingLayers::indexOf(const std::string& name) {
    const auto& n = layers().names;
    auto it = std::find(n.begin(), n.end(), name);
    if (it == n.end()) {
        logWarningOnce("unknown sorting layer \"" + name + "\"; drawn as Default");
        // This always finds an entry, because both the built-in order and setOrder() guarantee
        // Default.
        it = std::find(n.begin(), n.end(), "Default");
    }
    return static_cast<int>(it - n.begin());
}

std::uint64_t SortingLayers::generation() { return layers().generation; }

// ---- sprite renderer ----

namespace {
// The list does not own its renderers, so each must leave it before its memory goes.
std::vector<SpriteRenderer*>& spriteRenderers() {
    static std::vector<SpriteRenderer*> list;
    return list;
}
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

// Covers a renderer destroyed without onBeforeFree(). If both run, the flag in unregister() makes
// the second call do nothing.
SpriteRenderer::~SpriteRenderer() { unregister(); }

void SpriteRenderer::onAdded() {
    // Taken when the component is added, so of two renderers alike in layer and order, the one
    // added later has the higher number.
    sequence_ = nextDrawSequence();
    spriteRenderers().push_back(this);
    registered_ = true;
}

void SpriteRenderer::onBeforeFree() { unregister(); }

void SpriteRenderer::unregister() {
    if (!registered_) return;
    registered_ = false;
    eraseFrom(spriteRenderers(), this);
}

// This is the live list and not a copy: adding or freeing a renderer while looping over it
// invalidates the loop's iterators.
const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return spriteRenderers(); }

void SpriteRenderer::setSortingLayerName(std::string name) {
    layerName_ = std::move(name);
    // No generation is ever 0, so the next sortKey() looks the new name up.
    layerGeneration_ = 0;
}

Vec2 SpriteRenderer::size() const {
    const Vec2 s = sprite_.size();
    const Vec3 scale = transform().lossyScale();
    // A negative scale mirrors the sprite but does not make its size negative. Rotation is not
    // counted here; bounds() takes it in.
    return {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)};
}

// The upright box around the sprite in world space. All four corners are transformed, since under
// rotation any of them can be the outermost: a 1 by 1 sprite turned by 45 degrees gets a box about
// 1.41 wide.
Rect SpriteRenderer::bounds() const {
    if (!sprite_.valid()) {
        const Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    const Rect local = sprite_.localBounds();
    const Vec2 corners[4] = {{local.x, local.y}, {local.x + local.w, local.y}, {local.x, local.y + local.h},
                             {local.x + local.w, local.y + local.h}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& c : corners) {
        // Flipping mirrors about the pivot, which is the local origin, so a sprite with its pivot
        // off centre moves to the other side of it.
        const Vec2 flipped{flipX_ ? -c.x : c.x, flipY_ ? -c.y : c.y};
        const Vec2 w = transform().transformPoint(flipped);
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool SpriteRenderer::isVisible() const {
    // No camera is consulted: a sprite outside every view still counts as visible.
    return enabled_ && sprite_.valid() && gameObject().activeInHierarchy() && !gameObject().destroyed();
}

SortKey SpriteRenderer::sortKey() const {
    // The name is searched for only after the layer order or this renderer's layer has changed;
    // otherwise sorting reads the cached index.
    if (layerGeneration_ != SortingLayers::generation()) {
        layerIndex_ = SortingLayers::indexOf(layerName_);
        layerGeneration_ = SortingLayers::generation();
    }
    return {layerIndex_, order_, sequence_};
}

// ---- camera ----

Camera::~Camera() { unregister(); }

void Camera::onAdded() {
    cameras().push_back(this);
    registered_ = true;
}

void Camera::onBeforeFree() { unregister(); }

void Camera::unregister() {
    if (!registered_) return;
    registered_ = false;
    eraseFrom(cameras(), this);
}

const std::vector<Camera*>& Camera::all() { return cameras(); }

bool Camera::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy() && !gameObject().destroyed();
}

// The first active camera with the MainCamera tag wins, wherever it is in the list; otherwise it
// is the active one added earliest. Null when no camera is active, so callers must check.
Camera* Camera::main() {
    Camera* firstActive = nullptr;
    for (auto* c : cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!firstActive) firstActive = c;
    }
    return firstActive;
}

Vec2 Camera::pixelSize() const {
    const float tw = target_ ? static_cast<float>(target_->width()) : static_cast<float>(Screen::width());
    const float th = target_ ? static_cast<float>(target_->height()) : static_cast<float>(Screen::height());
    // The viewport is a fraction of the target: a width of 0.5 on a 1080 pixel screen is 540
    // pixels.
    return {tw * viewport_.w, th * viewport_.h};
}

float Camera::aspect() const {
    // A positive value set by hand wins over the shape of the viewport. A viewport without height
    // gives 1, which avoids dividing by zero.
    if (aspect_ > 0) return aspect_;
    const Vec2 px = pixelSize();
    return px.y > 0 ? px.x / px.y : 1.0f;
}

Vec3 Camera::position() const { return transform().position(); }

// Only the camera's position counts, not its rotation. With orthographic size 5 and a full 1080 by
// 1920 screen, a point 2.5 above the camera is at 0.5 + 2.5 / 10 = 0.75 of the height, pixel 1440.
// The returned z is the distance from the camera along z.
Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec2 px = pixelSize();
    const float tw = target_ ? static_cast<float>(target_->width()) : static_cast<float>(Screen::width());
    const float th = target_ ? static_cast<float>(target_->height()) : static_cast<float>(Screen::height());
    const Vec3 cam = position();
    // The size is half the visible height and is divided by below, so 0 is replaced with a tiny
    // value.
    const float halfH = orthographicSize_ != 0 ? orthographicSize_ : 1e-6f;
    const float halfW = halfH * aspect();
    const float sx = viewport_.x * tw + (0.5f + (world.x - cam.x) / (2 * halfW)) * px.x;
    const float sy = viewport_.y * th + (0.5f + (world.y - cam.y) / (2 * halfH)) * px.y;
    return {sx, sy, world.z - cam.z};
}

// The inverse of worldToScreenPoint: pixel 1440 of 1920 at size 5 leads back to 2.5 above the
// camera. The incoming z is a distance from the camera, so the camera's own z is added again.
Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec2 px = pixelSize();
    const float tw = target_ ? static_cast<float>(target_->width()) : static_cast<float>(Screen::width());
    const float th = target_ ? static_cast<float>(target_->height()) : static_cast<float>(Screen::height());
    const Vec3 cam = position();
    const float halfH = orthographicSize_;
    const float halfW = halfH * aspect();
    // A viewport without extent has no position to work out, so the middle is taken and the result
    // falls on the camera's own x or y.
    const float u = px.x > 0 ? (screen.x - viewport_.x * tw) / px.x : 0.5f;
    const float v = px.y > 0 ? (screen.y - viewport_.y * th) / px.y : 0.5f;
    return {cam.x + (u - 0.5f) * 2 * halfW, cam.y + (v - 0.5f) * 2 * halfH, cam.z + screen.z};
}

void Camera::render() {
    auto* backend = RenderBackend::current();
    if (!backend) {
        static bool said = false;
        logOnceWithoutRenderer(said, "a camera render needs a renderer; this run has none");
        return;
    }
    // isActiveAndEnabled() is not asked here, so a direct call hands over a disabled camera as
    // well.
    backend->renderCamera(*this);
}

}  // namespace platform
