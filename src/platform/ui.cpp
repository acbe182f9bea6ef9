/*
 * Runs the interface: canvases, the graphics and buttons on them, and the presses that reach them.
 * Live canvases sit in one shared list, which drives camera following and hit testing. Each frame
 * processFrame moves the overlay canvases, runs clicks queued by name, then handles the pointer: a
 * press remembers a button and a release on that same button clicks it. Buttons and their target
 * graphics point at each other, so either side cuts the link when it goes away.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/edge_tap.h"
#include "platform/input.h"
#include "platform/log.h"

namespace platform {
namespace {

std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> list;
    return list;
}

// Numbers start at 1 and are not reused, giving each added canvas its own value for its sort key.
std::uint64_t nextCanvasSequence() {
    static std::uint64_t sequence = 0;
    return ++sequence;
}

bool liveAndActive(const GameObject& o) { return o.activeInHierarchy() && !o.destroyed(); }

// Objects of a canvas in tree order, stopping at nested canvases (they sort on their own).
void collectObjects(GameObject& object, const GameObject& root, std::vector<GameObject*>& out) {
    // An inactive or destroyed object takes its whole subtree out of the list, since its children
    // are not visited.
    if (!liveAndActive(object)) return;
    if (&object != &root && object.getComponent<Canvas>()) return;
    // A parent is listed before its children, which is why hitTest walks the list backwards to
    // meet the last ones first.
    out.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectObjects(*object.child(i), root, out);
}

// The object's rectangle, made on first use (so a layout may add its own first); an image without
// one takes its sprite's size.
RectTransform& rectOf(GameObject& object, RectTransform*& cached, const Sprite* sprite = nullptr) {
    if (!cached) {
        cached = object.getComponent<RectTransform>();
        if (!cached) {
            cached = &object.addComponent<RectTransform>();
            if (sprite && sprite->valid()) cached->setSizeDelta(sprite->size());
        }
    }
    return *cached;
}

// Without any camera the interface still maps as the game frames it: one unit wide, centred.
Vec2 screenToWorldWithoutCamera(Vec2 s) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Both axes are divided by the width to keep units square. On a 1000 by 2000 screen, x runs
    // from -0.5 to 0.5 and y from -1 to 1.
    return {s.x / w - 0.5f, (s.y - h * 0.5f) / w};
}

}  // namespace

// ---- rect transform ----

std::vector<Vec2> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.x, r.y}), t.transformPoint({r.x, r.y + r.h}), t.transformPoint({r.x + r.w, r.y + r.h}),
            t.transformPoint({r.x + r.w, r.y})};
}

bool RectTransform::containsWorldPoint(Vec2 world) const {
    const Vec3 s = transform().lossyScale();
    // A zero scale cannot be inverted, so a flattened or empty rectangle contains nothing.
    if (s.x == 0 || s.y == 0 || size_.x <= 0 || size_.y <= 0) return false;
    return rect().contains(transform().inverseTransformPoint(world));
}

// ---- canvas ----

Canvas::~Canvas() { unregister(); }

void Canvas::onAdded() {
    sequence_ = nextCanvasSequence();
    canvases().push_back(this);
    registered_ = true;
}

void Canvas::onBeforeFree() { unregister(); }

void Canvas::unregister() {
    // Both onBeforeFree and the destructor come here; the flag makes the second call do nothing.
    if (!registered_) return;
    registered_ = false;
    canvases().erase(std::remove(canvases().begin(), canvases().end(), this), canvases().end());
}

const std::vector<Canvas*>& Canvas::all() { return canvases(); }

Camera* Canvas::ownCamera() const {
    if (!camera_) return nullptr;
    const auto& cams = Camera::all();
    // The stored pointer is only compared with the listed cameras, not followed, so one that has
    // left the list gives null and effectiveCamera falls back to the main camera.
    return std::find(cams.begin(), cams.end(), camera_) != cams.end() ? camera_ : nullptr;
}

Camera* Canvas::effectiveCamera() const {
    Camera* own = ownCamera();
    return own ? own : Camera::main();
}

bool Canvas::isVisible() const { return enabled_ && liveAndActive(gameObject()); }

SortKey Canvas::sortKey() const { return {SortingLayers::indexOf(layerName_), order_, sequence_}; }

void Canvas::followCamera() {
    if (overlay_) moveTo(effectiveCamera());
}

void Canvas::moveTo(const Camera* cam) {
    if (!cam) return;
    const Vec3 c = cam->position();
    const Vec3 p = transform().position();
    // Depth is kept, and a canvas already in place is not written to, so it causes no needless
    // move.
    if (p.x != c.x || p.y != c.y) transform().setPosition({c.x, c.y, p.z});
}

void Canvas::followCameras() {
    // Moving canvases changes no camera (only the physics hears of moves), so the main camera,
    // which most of them follow, is looked for once for all of them.
    Camera* main = nullptr;
    // Kept apart from the pointer because null is a possible answer; testing the pointer alone
    // would repeat the search for every canvas when there is no main camera.
    bool mainFound = false;
    for (auto* c : canvases()) {
        if (!c->overlay_ || !c->isVisible()) continue;
        Camera* cam = c->ownCamera();
        if (!cam) {
            if (!mainFound) main = Camera::main();
            mainFound = true;
            cam = main;
        }
        c->moveTo(cam);
    }
}

std::vector<Graphic*> Canvas::graphicsInOrder() const {
    std::vector<GameObject*> objects;
    collectObjects(gameObject(), gameObject(), objects);
    std::vector<Graphic*> out;
    for (auto* o : objects)
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get())) out.push_back(g);
    return out;
}

std::vector<Button*> Canvas::buttonsInOrder() const {
    std::vector<GameObject*> objects;
    collectObjects(gameObject(), gameObject(), objects);
    std::vector<Button*> out;
    for (auto* o : objects)
        if (auto* b = o->getComponent<Button>()) out.push_back(b);
    return out;
}

// ---- graphic ----

Graphic::~Graphic() {
    // Without this the button would keep a pointer to a freed graphic. The test on target_ leaves
    // the button alone if it has since moved to another graphic.
    if (tintedBy_ && tintedBy_->target_ == this) tintedBy_->target_ = nullptr;
}

void Graphic::onAdded() {
    // Together with Button::onAdded this links the two whichever is added first. A graphic added
    // later does not displace an existing target.
    if (auto* b = gameObject().getComponent<Button>(); b && !b->target_) b->setTargetGraphic(this);
}

void Graphic::onBeforeFree() {
    if (tintedBy_ && tintedBy_->target_ == this) tintedBy_->target_ = nullptr;
    // Clearing the link here means the destructor has nothing left to follow, even if the button
    // is freed in between.
    tintedBy_ = nullptr;
}

RectTransform& Graphic::rectTransform() const {
    const auto* image = dynamic_cast<const Image*>(this);
    return rectOf(gameObject(), rect_, image ? &image->sprite() : nullptr);
}

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

bool Graphic::isVisible() const {
    if (!enabled_ || !liveAndActive(gameObject())) return false;
    const Canvas* c = canvas();
    return c && c->isVisible();
}

// The tint is applied on reading and color_ stays untouched, so releasing the button needs no
// colour restored.
Color Graphic::effectiveColor() const { return tintedBy_ ? color_ * tintedBy_->currentTint() : color_; }

// ---- image ----

void Image::setNativeSize() {
    if (sprite_.valid()) rectTransform().setSizeDelta(sprite_.size());
}

// ---- text ----

void Text::setText(std::string t) {
    // Like the setters below, this returns early on an equal value, so changed() runs only when
    // something really differs and may be set every frame at little cost.
    if (t == text_) return;
    text_ = std::move(t);
    changed();
}

void Text::setFontSize(float px) {
    if (px == fontSize_) return;
    fontSize_ = px;
    changed();
}

void Text::setFontWeight(std::string weight) {
    if (weight == weight_) return;
    weight_ = std::move(weight);
    changed();
}

void Text::setAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    changed();
}

void Text::setLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    changed();
}

void Text::setWrap(bool w) {
    if (w == wrap_) return;
    wrap_ = w;
    changed();
}

void Text::setOutline(bool on, Color color, float widthPx) {
    // Colour and width count even while the outline is off, so changing them then still calls
    // changed().
    if (on == outline_ && color == outlineColor_ && widthPx == outlineWidth_) return;
    outline_ = on;
    outlineColor_ = color;
    outlineWidth_ = widthPx;
    changed();
}

// ---- button ----

Button::~Button() {
    if (target_ && target_->tintedBy_ == this) target_->tintedBy_ = nullptr;
    EventSystem::forget(*this);
}

void Button::onAdded() {
    // A graphic already tinted by another button is left to that button.
    if (!target_)
        if (auto* g = gameObject().getComponent<Graphic>(); g && !g->tintedBy_) setTargetGraphic(g);
}

void Button::onBeforeFree() {
    if (target_ && target_->tintedBy_ == this) target_->tintedBy_ = nullptr;
    target_ = nullptr;
    EventSystem::forget(*this);
}

void Button::setTargetGraphic(Graphic* g) {
    // Another button may have taken the old graphic over since; its link must survive, so only a
    // link back to this button is cut.
    if (target_ && target_->tintedBy_ == this) target_->tintedBy_ = nullptr;
    target_ = g;
    if (g) g->tintedBy_ = this;
}

RectTransform& Button::rectTransform() const {
    // Applies only while the button has no cached rectangle of its own; once rect_ is set, it wins
    // over the target's.
    if (!rect_ && target_) return target_->rectTransform();  // the picture's rectangle
    return rectOf(gameObject(), rect_);
}

Color Button::currentTint() const {
    if (!pressTint_) return Color::white();
    // Disabled is tested before pressed, so a button switched off while held shows the disabled
    // colour.
    if (!interactable_) return disabledColor_;
    if (pressed()) return pressedColor_;
    return Color::white();
}

bool Button::isInteractive() const {
    if (!enabled_ || !interactable_ || !liveAndActive(gameObject())) return false;
    const Canvas* c = gameObject().getComponentInParent<Canvas>();
    // A button outside any canvas still counts as interactive, which lets findQueuedButton press
    // it by name.
    return !c || c->isVisible();
}

bool Button::pressed() const { return EventSystem::pressedButton() == this; }

bool Button::isSelected() const { return EventSystem::isSelected(gameObject()); }

bool Button::click() {
    // Tested again at the moment of the click, because the button may have been disabled or hidden
    // since it was pressed.
    if (!isInteractive()) return false;
    // A callback may add listeners or destroy this button's object: call a copy.
    const auto listeners = listeners_;
    for (const auto& fn : listeners)
        if (fn) fn();
    return true;
}

// ---- event system ----

namespace {

struct EventState {
    GameObject* selected = nullptr;
    // Kept beside the pointer to tell the selected object from a new one that happens to get the
    // same address.
    std::uint64_t selectedId = 0;
    Button* pressed = nullptr;
    std::vector<std::string> queuedClicks;
};

EventState& events() {
    static EventState s;
    return s;
}

bool stillAlive(GameObject* object, std::uint64_t id) {
    Engine* engine = Engine::current();
    // The order matters: the engine is asked about the address before the object is read, as the
    // pointer may be stale. The id is compared only after that.
    return object && engine && engine->isAlive(object) && object->id() == id && !object->destroyed();
}

Vec2 screenToCanvasWorld(const Canvas& canvas, Vec2 screen) {
    if (Camera* cam = canvas.effectiveCamera()) return cam->screenToWorldPoint({screen.x, screen.y, 0}).xy();
    return screenToWorldWithoutCamera(screen);
}

bool buttonCatches(const Button& b, Vec2 world) {
    // Interactability is not tested here. A button that is enabled but not interactable still
    // catches the press, so the press does not fall through to what lies behind it.
    if (!b.enabled()) return false;
    if (const Graphic* g = b.targetGraphic(); g && !g->enabled()) return false;
    return b.rectTransform().containsWorldPoint(world);
}

// Front-most canvas first: overlays in front of world canvases, then by sort key, highest first.
// Into `list` (cleared first), so callers on every press can keep its storage.
void canvasesFrontToBack(std::vector<Canvas*>& list) {
    list.clear();
    for (auto* c : canvases())
        if (c->isVisible()) list.push_back(c);
    std::sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        if (a->overlay() != b->overlay()) return a->overlay();
        // The operands are swapped to sort from the highest key down.
        return b->sortKey() < a->sortKey();
    });
}

std::vector<Canvas*> canvasesFrontToBack() {
    std::vector<Canvas*> list;
    canvasesFrontToBack(list);
    return list;
}

// Takes the first match on the front-most canvas, in tree order. A button of that name that cannot
// be pressed is passed over, so one further back may answer.
Button* findQueuedButton(const std::string& name) {
    for (auto* canvas : canvasesFrontToBack())
        for (auto* b : canvas->buttonsInOrder())
            if (b->gameObject().name() == name && b->isInteractive()) return b;
    // A button outside any canvas can still be pressed by name.
    if (Engine* engine = Engine::current())
        if (GameObject* o = engine->find(name))
            if (auto* b = o->getComponent<Button>(); b && b->isInteractive()) return b;
    return nullptr;
}

bool primaryTouchCancelled() {
    for (const auto& t : Input::touches())
        if (t.phase == TouchPhase::Canceled) return true;
    return false;
}

}  // namespace

GameObject* EventSystem::currentSelectedGameObject() {
    auto& s = events();
    // A dead selection is dropped when somebody asks for it, so callers should read it through
    // here and not from the state.
    if (s.selected && !stillAlive(s.selected, s.selectedId)) s.selected = nullptr;
    return s.selected;
}

void EventSystem::setSelectedGameObject(GameObject* object) {
    auto& s = events();
    s.selected = object;
    s.selectedId = object ? object->id() : 0;
}

bool EventSystem::isSelected(const GameObject& object) { return currentSelectedGameObject() == &object; }

Button* EventSystem::pressedButton() { return events().pressed; }

void EventSystem::forget(const Button& button) {
    auto& s = events();
    // Called when a button goes away, so that a release after the press cannot follow a freed
    // pointer.
    if (s.pressed == &button) s.pressed = nullptr;
}

void EventSystem::reset() { events() = EventState{}; }

// Finds the button under a screen point by walking the canvases from the front and each one's
// objects from last to first. The first button or raycast graphic containing the point decides the
// result. The button returned may be non-interactive, so callers must check. On null, blocker
// tells a graphic in the way from empty space.
Button* EventSystem::hitTest(Vec2 screen, Graphic** blocker) {
    if (blocker) *blocker = nullptr;
    // Kept from one press to the next for their storage (nothing here calls back into the game).
    static std::vector<Canvas*> canvasList;
    static std::vector<GameObject*> objects;
    canvasesFrontToBack(canvasList);
    for (auto* canvas : canvasList) {
        // Worked out per canvas, since each may use a different camera.
        const Vec2 world = screenToCanvasWorld(*canvas, screen);
        objects.clear();
        collectObjects(canvas->gameObject(), canvas->gameObject(), objects);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            GameObject& o = **it;
            if (auto* b = o.getComponent<Button>(); b && buttonCatches(*b, world)) return b;
            // Counted first: a rectangle made on first use joins the object's components.
            const std::size_t count = o.components().size();
            // An index is used because rectTransform() may append a component during the loop,
            // which could invalidate an iterator.
            for (std::size_t i = 0; i < count; ++i) {
                auto* g = dynamic_cast<Graphic*>(o.components()[i].get());
                if (!g) continue;
                // A graphic that is no raycast target lets the press through to whatever is behind
                // it.
                if (!g->raycastTarget() || !g->enabled() || !g->rectTransform().containsWorldPoint(world)) continue;
                // A press on a button's label or picture is a press on the button.
                if (auto* owner = o.getComponentInParent<Button>(); owner && owner->enabled()) return owner;
                // A graphic with no enabled button on it or above it ends the whole search, so
                // canvases further back are not reached.
                if (blocker) *blocker = g;
                return nullptr;
            }
        }
    }
    return nullptr;
}

void EventSystem::processFrame() {
    auto& s = events();
    // Has to come before any hit test, or overlay canvases would be tested where the camera was
    // earlier.
    Canvas::followCameras();

    // The queue is taken out before any click runs, so a click queued by a callback waits for the
    // next processFrame instead of changing the list being walked.
    const auto queued = std::move(s.queuedClicks);
    s.queuedClicks.clear();
    for (const auto& name : queued) {
        // The name is looked up again because the button found by queueClick may have gone or been
        // disabled since, perhaps by an earlier click in this loop.
        if (Button* b = findQueuedButton(name)) {
            // Selection comes before the click, so listeners see this button selected and may
            // choose another.
            setSelectedGameObject(&b->gameObject());
            b->click();
        } else {
            logWarning("no interactive button named " + name + " to press");
        }
    }

    if (Input::getMouseButtonDown(0)) {
        Button* hit = hitTest(Input::mousePosition());
        if (hit && hit->isInteractive()) {
            s.pressed = hit;
            setSelectedGameObject(&hit->gameObject());
        } else {
            s.pressed = nullptr;
            // Pressing empty space, a blocking graphic or a non-interactive button clears the
            // selection.
            setSelectedGameObject(nullptr);
        }
    }
    // Tested after the press, so a press and release arriving in the same frame still make a
    // click.
    if (Input::getMouseButtonUp(0) && s.pressed) {
        Button* pressed = s.pressed;
        // Cleared before the click, so listeners no longer see the button as pressed and it is
        // released even when no click follows.
        s.pressed = nullptr;
        // Sliding off the button before letting go, or a cancelled touch, gives no click.
        if (!primaryTouchCancelled() && hitTest(Input::mousePosition()) == pressed) pressed->click();
    }
}

bool EventSystem::queueClick(const std::string& name) {
    if (!findQueuedButton(name)) return false;
    // The tap is told at once, while the click itself waits for processFrame. A name that matches
    // no pressable button reaches neither.
    if (auto* tap = edgeTap()) tap->click(name);
    events().queuedClicks.push_back(name);
    return true;
}

}  // namespace platform
