// The interface: canvases, rectangles, images, raw images, texts and buttons, and the event system
// that keeps the selected control. Like render.h this is plain data: it runs with no window, and the
// renderer draws it when there is one.
//
// Canvases live in the same world units as the scene. An overlay canvas (the default) keeps its
// object at its camera's (x, y), so its children are laid out in camera-centred world units, and is
// drawn above the scene; canvases sort among themselves by sorting layer, then order in layer, then
// creation. Inside a canvas, elements draw in tree order (a parent before its children, siblings in
// order), so later elements are in front.
//
// Event system: at the start of every frame, before any behaviour's update, a press of the primary
// pointer is hit-tested front to back against buttons (and elements marked as raycast targets, which
// block what is behind them). A press on an interactable button selects it; releasing the pointer
// on the same button clicks it once. A press anywhere else clears the selection.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/render.h"

namespace platform {

class Button;
class Camera;
class Canvas;

// A rectangle on an element's object: size in world units and the pivot (normalised, origin at the
// bottom-left) that sits on the object's position. The object's transform moves, turns and scales it.
// Elements without one get one on first use (an image: its sprite's size; others 0.1 × 0.1).
class RectTransform : public Component {
public:
    RectTransform() = default;
    explicit RectTransform(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) : size_(size), pivot_(pivot) {}

    Vec2 sizeDelta() const { return size_; }
    void setSizeDelta(Vec2 size) { size_ = size; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot) { pivot_ = pivot; }

    // In the object's own space: x, y of the bottom-left corner, then width and height.
    Rect rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::vector<Vec2> worldCorners() const;
    // Whether a world point lies inside the (possibly turned and scaled) rectangle; never for a
    // rectangle scaled flat.
    bool containsWorldPoint(Vec2 world) const;

private:
    Vec2 size_{0.1f, 0.1f};
    Vec2 pivot_{0.5f, 0.5f};
};

class Canvas : public Component {
public:
    ~Canvas() override;

    const std::string& sortingLayerName() const { return layerName_; }
    void setSortingLayerName(std::string name) { layerName_ = std::move(name); }
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { order_ = order; }

    // Overlay (default): follows its camera and draws above the scene. Otherwise a world canvas,
    // drawn among the sprites by its sorting layer and order.
    bool overlay() const { return overlay_; }
    void setOverlay(bool o) { overlay_ = o; }

    // The camera that draws it; nullptr means the main camera.
    Camera* worldCamera() const { return camera_; }
    void setWorldCamera(Camera* camera) { camera_ = camera; }
    Camera* effectiveCamera() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isVisible() const;

    SortKey sortKey() const;
    // Moves an overlay canvas's object to its camera's (x, y); the event system and the renderer
    // call this before using positions.
    void followCamera();

    // The elements of this canvas in drawing order (not those under a nested canvas).
    std::vector<class Graphic*> graphicsInOrder() const;
    // The buttons of this canvas in drawing order, with the graphic each one hit-tests against.
    std::vector<Button*> buttonsInOrder() const;

    static const std::vector<Canvas*>& all();
    static void followCameras();  // every overlay canvas

protected:
    void onAdded() override;
    void onBeforeFree() override;

private:
    void unregister();
    Camera* ownCamera() const;  // the camera set, while it still exists
    void moveTo(const Camera* camera);
    std::string layerName_ = "UI";
    int order_ = 0;
    bool overlay_ = true;
    bool enabled_ = true;
    Camera* camera_ = nullptr;
    std::uint64_t sequence_ = 0;
    bool registered_ = false;
};

// What the renderer needs to remember of a drawn element (a text's rendered lines); owned by the
// element so it goes with it.
struct RenderCache {
    virtual ~RenderCache() = default;
};

// Base of the drawn elements: colour, enabled flag, raycast blocking, its rectangle.
class Graphic : public Component {
public:
    ~Graphic() override;

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    // A raycast target catches presses (and hides what is behind it from them) even when it is not
    // a button. Buttons always catch presses on their own rectangle.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas above (or on) the object

    // Drawn: enabled, object active, inside an enabled canvas.
    bool isVisible() const;
    // Colour with the tint of the button that uses this element (pressed, disabled).
    Color effectiveColor() const;

    // The button that tints this element, if any (kept by Button).
    Button* tintingButton() const { return tintedBy_; }

    RenderCache* renderCache() const { return cache_.get(); }
    void setRenderCache(std::unique_ptr<RenderCache> cache) const { cache_ = std::move(cache); }

protected:
    void onAdded() override;
    void onBeforeFree() override;

private:
    friend class Button;
    Color color_ = Color::white();
    bool enabled_ = true;
    bool raycastTarget_ = false;
    mutable RectTransform* rect_ = nullptr;
    Button* tintedBy_ = nullptr;
    mutable std::unique_ptr<RenderCache> cache_;
};

// A sprite stretched over the rectangle; without a sprite, a plain rectangle of its colour.
class Image : public Graphic {
public:
    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    // Sizes the rectangle to the sprite's own size in world units.
    void setNativeSize();
    // Keep the sprite's proportions inside the rectangle (centred).
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool p) { preserveAspect_ = p; }

private:
    Sprite sprite_;
    bool preserveAspect_ = false;
};

// A texture (a render target, a picture read back) over the rectangle.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // Part of the texture shown, normalised, origin bottom-left.
    Rect uvRect() const { return uv_; }
    void setUvRect(Rect r) { uv_ = r; }

private:
    std::shared_ptr<Texture> texture_;
    Rect uv_{0, 0, 1, 1};
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Text in the game's face (League Spartan), DejaVu when that is not installed. Sizes are pixels of
// the 1080-pixel-wide reference screen (1080 = one world unit), as the pictures are drawn. Lines
// break at "\n" (and at the rectangle's width when wrapping is on). The renderer keeps the drawn
// text until one of these values changes.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string t);

    float fontSize() const { return fontSize_; }
    void setFontSize(float px);
    // A face of League Spartan: "Regular", "Medium", "SemiBold", "Bold" (default), "ExtraBold", "Black".
    const std::string& fontWeight() const { return weight_; }
    void setFontWeight(std::string weight);

    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    float lineSpacing() const { return lineSpacing_; }  // multiple of the font's line height
    void setLineSpacing(float s);
    bool wrap() const { return wrap_; }
    void setWrap(bool w);

    bool outline() const { return outline_; }
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }  // reference pixels
    void setOutline(bool on, Color color = Color::black(), float widthPx = 4);

    // Bumped by every change that needs the text drawn again (not colour or opacity).
    std::uint64_t revision() const { return revision_; }

private:
    void changed() { ++revision_; }
    std::string text_;
    float fontSize_ = 48;
    std::string weight_ = "Bold";
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    float lineSpacing_ = 1.0f;
    bool wrap_ = false;
    bool outline_ = false;
    Color outlineColor_ = Color::black();
    float outlineWidth_ = 4;
    std::uint64_t revision_ = 1;
};

// A clickable control. Its rectangle is its object's RectTransform; the graphic it tints when
// pressed or not interactable is the first graphic on its object unless set.
class Button : public Component {
public:
    ~Button() override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool i) { interactable_ = i; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    // Click callbacks, called in the order added.
    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Press tint: multiply the target graphic's colour while pressed / while not interactable.
    bool pressTint() const { return pressTint_; }
    void setPressTint(bool on) { pressTint_ = on; }
    Color pressedColor() const { return pressedColor_; }
    void setPressedColor(Color c) { pressedColor_ = c; }
    Color disabledColor() const { return disabledColor_; }
    void setDisabledColor(Color c) { disabledColor_ = c; }
    Color currentTint() const;

    Graphic* targetGraphic() const { return target_; }
    void setTargetGraphic(Graphic* g);

    // Can be pressed now: enabled, interactable, object active, in a visible canvas.
    bool isInteractive() const;
    bool pressed() const;
    bool isSelected() const;
    RectTransform& rectTransform() const;

    // A click as the pointer gives it: the callbacks run if the button is interactive now.
    // Returns whether they ran.
    bool click();

protected:
    void onAdded() override;
    void onBeforeFree() override;

private:
    friend class Graphic;
    bool interactable_ = true;
    bool enabled_ = true;
    bool pressTint_ = true;
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<std::function<void()>> listeners_;
    Graphic* target_ = nullptr;
    mutable RectTransform* rect_ = nullptr;
};

// The selected control and the pointer's press, for the whole application.
class EventSystem {
public:
    static GameObject* currentSelectedGameObject();
    static void setSelectedGameObject(GameObject* object);
    static bool isSelected(const GameObject& object);
    // Some control is selected (what the game checks before treating a tap as play).
    static bool anySelected() { return currentSelectedGameObject() != nullptr; }

    // The button pressed and still held, if any.
    static Button* pressedButton();

    // The front-most button or raycast target under a screen point (pixels, bottom-left origin);
    // nullptr when none. `blocker` receives a raycast-target graphic hit before any button.
    static Button* hitTest(Vec2 screen, Graphic** blocker = nullptr);

    // Frame start (the interface module): presses, releases, selection, clicks, queued clicks.
    static void processFrame();
    // A click on the interactive button whose object is named `name`, delivered at the next frame
    // start as if pressed and released on it. False when there is no such button now.
    static bool queueClick(const std::string& name);

    // Forget the selection and any press (scene tests, shutdown).
    static void reset();

    // Kept in step by Button when one goes.
    static void forget(const Button& button);
};

}  // namespace platform
