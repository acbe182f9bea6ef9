// Drawing: textures, sprites (a texture region with a pivot and pixels per unit), sprite renderers
// sorted by sorting layer and order in layer, orthographic cameras, render targets and reading the
// screen back. Everything here is plain data kept in registries, so game code and tests run with no
// window or renderer at all; the rendering backend (SDL) draws from these registries when present.
//
// World units: the game's camera shows a field 1 unit wide. Screen pixels have their origin at the
// bottom-left, y up (as Input). Pictures are drawn for a 1080-pixel-wide screen: 1080 ppu by default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"

namespace platform {

// ---- textures ----

// Pixels that a sprite, a raw image or a render target shows. A texture from a file knows its size
// at once and loads its pixels only when a renderer draws it; a texture made from pixels keeps them
// in memory (RGBA, 8 bits each, top row first).
class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> fromFile(std::string path, int width, int height);
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // A solid colour picture, handy for plain panels and tests.
    static std::shared_ptr<Texture> solid(int width, int height, Color color);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    // Bumped whenever the pixels change, so a renderer knows to upload them again.
    std::uint64_t revision() const { return revision_; }
    const std::string& sourcePath() const { return path_; }  // empty unless loaded from a file
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // empty for file textures
    virtual bool isRenderTarget() const { return false; }

protected:
    Texture(int width, int height);
    void setPixelsChanged() { ++revision_; }
    int width_;
    int height_;
    std::string path_;
    std::vector<std::uint8_t> pixels_;

private:
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};

// A texture that cameras render into. Its pixels live in the renderer; without one it stays blank.
class RenderTexture final : public Texture {
public:
    static std::shared_ptr<RenderTexture> create(int width, int height, int depthBits = 0);
    bool isRenderTarget() const override { return true; }
    int depthBits() const { return depthBits_; }

    // The target that Texture2D::readPixels reads from; nullptr is the screen.
    static void setActive(std::shared_ptr<RenderTexture> target);
    static std::shared_ptr<RenderTexture> active();

private:
    RenderTexture(int width, int height, int depthBits) : Texture(width, height), depthBits_(depthBits) {}
    int depthBits_;
};

// A texture whose pixels the game writes or reads back from the screen, and can save as PNG.
// Pixel coordinates have their origin at the bottom-left, y up, like screen pixels.
class Texture2D final : public Texture {
public:
    static std::shared_ptr<Texture2D> create(int width, int height);

    // Copies `screenRect` (pixels, bottom-left origin) of the active render target (the screen when
    // none) into this texture at (destX, destY). Parts outside either picture are left as they are.
    // Without a renderer nothing can be read: one warning, the pixels stay.
    void readPixels(Rect screenRect, int destX, int destY);
    void apply() { setPixelsChanged(); }

    Color getPixel(int x, int y) const;  // transparent black outside the picture
    void setPixel(int x, int y, Color c);
    void fill(Color c);

    // PNG of the picture (empty on failure, with a log line); writePng replaces `path` atomically.
    std::vector<std::uint8_t> encodeToPNG() const;
    bool writePng(const std::string& path) const;

    // Raw access for the renderer: RGBA rows, top row first.
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }

private:
    Texture2D(int width, int height);
};

// ---- sprites ----

// A region of a texture drawn as one picture: its size in world units is the region's size divided
// by pixels per unit, and the pivot (normalised, origin at the region's bottom-left) is the point
// that sits on the object's position.
class Sprite {
public:
    Sprite() = default;
    // `region` in texture pixels with the origin at the texture's top-left (as image files are stored).
    Sprite(std::shared_ptr<const Texture> texture, Rect region, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});
    // The whole texture.
    static Sprite fromTexture(std::shared_ptr<const Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});

    static constexpr float kDefaultPixelsPerUnit = 1080.0f;

    bool valid() const { return texture_ != nullptr && region_.w > 0 && region_.h > 0; }
    explicit operator bool() const { return valid(); }
    const std::string& name() const { return name_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    Rect region() const { return region_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }

    // Size in world units at scale 1; (0, 0) for an empty sprite.
    Vec2 size() const;
    // The sprite's rectangle in its own space (pivot at the origin), world units.
    Rect localBounds() const;

    // Same picture: same texture, region, pivot and ppu.
    bool operator==(const Sprite& other) const;

private:
    std::shared_ptr<const Texture> texture_;
    Rect region_{};
    Vec2 pivot_{0.5f, 0.5f};
    float ppu_ = kDefaultPixelsPerUnit;
    std::string name_;
};

// ---- sorting layers ----

// The named layers that decide drawing order (first drawn first, i.e. furthest back). The game
// declares its order once; a name not in the list draws as "Default" (with one warning).
class SortingLayers {
public:
    // Default order: Default, ZombieBack, ZombieFront, Head, HeadFront, WeaponFront, SangBouge,
    // SangBougePas, UI, AvantPlan1.
    static const std::vector<std::string>& defaultOrder();
    static void setOrder(std::vector<std::string> namesBackToFront);  // "Default" is added first if absent
    static const std::vector<std::string>& order();
    static int indexOf(const std::string& name);  // index of "Default" for an unknown name
    static bool exists(const std::string& name);
    static std::uint64_t generation();             // bumped by setOrder, lets users cache indexes
};

// Layer, order in layer and creation sequence, compared in that order.
struct SortKey {
    int layer = 0;
    int order = 0;
    std::uint64_t sequence = 0;
    bool operator<(const SortKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        return sequence < o.sequence;
    }
};

// ---- sprite renderer ----

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}
    ~SpriteRenderer() override;

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }

    // Tint multiplied with the picture; alpha is the opacity.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    const std::string& sortingLayerName() const { return layerName_; }
    void setSortingLayerName(std::string name);
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { order_ = order; }

    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }

    // Drawn size in world units: the sprite's size times the absolute world scale.
    Vec2 size() const;
    // World-aligned rectangle around the drawn sprite (rotation included).
    Rect bounds() const;
    // Drawn this frame: enabled, object active, a valid sprite.
    bool isVisible() const;

    SortKey sortKey() const;
    std::uint64_t sequence() const { return sequence_; }

    // Every live sprite renderer, in creation order (for the renderer and tests).
    static const std::vector<SpriteRenderer*>& all();

protected:
    void onAdded() override;
    void onBeforeFree() override;

private:
    void unregister();
    Sprite sprite_;
    Color color_ = Color::white();
    bool enabled_ = true;
    bool flipX_ = false, flipY_ = false;
    std::string layerName_ = "Default";
    int order_ = 0;
    mutable int layerIndex_ = 0;
    mutable std::uint64_t layerGeneration_ = 0;
    std::uint64_t sequence_ = 0;
    bool registered_ = false;
};

// ---- camera ----

enum class CameraClear { SolidColor, Nothing };

// An orthographic camera looking down -z at its object's (x, y). The projection maps the half-height
// `orthographicSize` to half the target's height and orthographicSize × aspect to half its width.
class Camera : public Component {
public:
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }

    // Width ÷ height; follows the target (render texture or screen) unless set.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void resetAspect() { aspect_ = 0; }

    Vec3 position() const;  // the object's world position (z kept)

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    CameraClear clearFlags() const { return clear_; }
    void setClearFlags(CameraClear c) { clear_ = c; }

    // Cameras draw to the screen in increasing depth.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    // Part of the target it draws to, normalised, origin bottom-left.
    Rect viewportRect() const { return viewport_; }
    void setViewportRect(Rect r) { viewport_ = r; }

    // Render target; nullptr draws to the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

    // Size in pixels of what this camera draws into (viewport of the target or of the screen).
    Vec2 pixelSize() const;
    // Pixels (of the target, bottom-left origin, z = distance in front of the camera) ↔ world.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // World units visible: half-height and half-width.
    float halfWidth() const { return orthographicSize_ * aspect(); }

    // Draws now into the target (or the screen). Needs a renderer; without one: a warning, nothing.
    void render();

    bool isActiveAndEnabled() const;

    // The first active, enabled camera tagged "MainCamera", else the first active, enabled camera.
    static Camera* main();
    static const std::vector<Camera*>& all();

protected:
    void onAdded() override;
    void onBeforeFree() override;

private:
    void unregister();
    float orthographicSize_ = 5.0f;
    float aspect_ = 0;  // 0: from the target
    bool enabled_ = true;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    CameraClear clear_ = CameraClear::SolidColor;
    float depth_ = 0;
    Rect viewport_{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> target_;
    bool registered_ = false;
};

}  // namespace platform
