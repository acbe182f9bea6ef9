/*
 * Lets keys work the interface by keeping one button focused. Each frame first drops a focus that
 * is out of reach or overtaken by the pointer, then lets arrows move it, Enter click it and Space
 * tap an empty spot. A button qualifies only if a hit test at its centre finds it, so one covered
 * there by a pop-up is left out. With nothing focused, an arrow or Enter shows the focus instead,
 * and the search goes on for some frames if no button is within reach. The focus is one static
 * state that names its object by pointer and id.
 */
#include "platform/keyboard_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {
namespace {

struct FocusState {
    GameObject* object = nullptr;
    // Checked along with the pointer, since a new object may get a dead one's address.
    std::uint64_t id = 0;
    // Where the focus last was: it comes back near there once it went.
    std::optional<Vec2> lastCentre;
    // Frames left in which a key that found nothing to focus keeps looking (a pop-up sliding in
    // has its buttons out of reach for its first moments).
    int lookingFrames = 0;
};

constexpr int kLookingFrames = 60;

FocusState& focus() {
    static FocusState s;
    return s;
}

// Without a camera the field is one unit wide: at 1080 by 1920, world (0.25, 0.5) gives x = 0.75 *
// 1080 = 810 and y = 960 + 540 = 1500.
Vec2 worldToScreen(const Canvas* canvas, Vec2 world) {
    if (const Camera* cam = canvas ? canvas->effectiveCamera() : nullptr)
        return cam->worldToScreenPoint({world.x, world.y, 0}).xy();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {(world.x + 0.5f) * w, h * 0.5f + world.y * w};
}

bool onScreen(Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width()) && p.y <= static_cast<float>(Screen::height());
}

bool reachable(Button& button) {
    if (!button.isInteractive() || !KeyboardFocus::canvasOf(button)) return false;
    const Rect r = KeyboardFocus::screenRect(button);
    if (r.w <= 0 || r.h <= 0) return false;
    const Vec2 centre = SpatialNavigation::centre(r);
    // A button covered at its centre by something else fails here, even if its edges show.
    return onScreen(centre) && EventSystem::hitTest(centre) == &button;
}

void hide() {
    auto& s = focus();
    // Measured before the object is cleared; if the button is already gone, the earlier centre
    // stays.
    if (Button* b = KeyboardFocus::current()) s.lastCentre = SpatialNavigation::centre(KeyboardFocus::screenRect(*b));
    s.object = nullptr;
    s.id = 0;
}

std::vector<Rect> rectsOf(const std::vector<Button*>& buttons) {
    std::vector<Rect> rects;
    rects.reserve(buttons.size());
    for (const Button* b : buttons) rects.push_back(KeyboardFocus::screenRect(*b));
    return rects;
}

}  // namespace

Button* KeyboardFocus::current() {
    auto& s = focus();
    Engine* engine = Engine::current();
    // isAlive must come before id() and destroyed(): the pointer may be stale and is followed only
    // once the engine knows it.
    if (!s.object || !engine || !engine->isAlive(s.object) || s.object->id() != s.id || s.object->destroyed()) {
        s.object = nullptr;
        return nullptr;
    }
    return s.object->getComponent<Button>();
}

void KeyboardFocus::set(Button* button) {
    if (!button) {
        hide();
        return;
    }
    focus().object = &button->gameObject();
    focus().id = button->gameObject().id();
    focus().lookingFrames = 0;
}

Canvas* KeyboardFocus::canvasOf(const Button& button) { return button.gameObject().getComponentInParent<Canvas>(); }

Rect KeyboardFocus::screenRect(const Button& button) {
    const Canvas* canvas = canvasOf(button);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    // Takes the box around all corners, so a rotated or flipped button still gets no negative
    // size.
    for (const Vec2 corner : button.rectTransform().worldCorners()) {
        const Vec2 p = worldToScreen(canvas, corner);
        x0 = first ? p.x : std::min(x0, p.x);
        x1 = first ? p.x : std::max(x1, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Button*> KeyboardFocus::reachableButtons() {
    std::vector<Button*> out;
    for (const Canvas* canvas : Canvas::all()) {
        if (!canvas->isVisible()) continue;
        // A button is taken only from its nearest canvas, so one that an outer canvas lists too is
        // not added twice.
        for (Button* b : canvas->buttonsInOrder())
            if (canvasOf(*b) == canvas && reachable(*b)) out.push_back(b);
    }
    return out;
}

Vec2 KeyboardFocus::freePoint() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vec2 centre{w / 2, h / 2};
    // The centre first, then a grid over the screen from the centre outwards.
    std::vector<Vec2> points{centre};
    constexpr int kColumns = 7, kRows = 13;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            points.push_back({w * (column + 0.5f) / kColumns, h * (row + 0.5f) / kRows});
    // Starts after the centre, which stays first; points equally far from it keep their row order.
    std::stable_sort(points.begin() + 1, points.end(), [&](Vec2 a, Vec2 b) {
        return std::hypot(a.x - centre.x, a.y - centre.y) < std::hypot(b.x - centre.x, b.y - centre.y);
    });
    for (const Vec2 p : points) {
        Graphic* blocker = nullptr;
        // Both must be empty: a blocker rules the point out even when no button is hit.
        if (!EventSystem::hitTest(p, &blocker) && !blocker) return p;
    }
    return centre;
}

// The focus first shows in the front-most canvas that has a button to press (an open pop-up's),
// on the button nearest where it last was, or the screen's centre.
bool KeyboardFocus::showFirst() {
    auto buttons = reachableButtons();
    const Canvas* front = nullptr;
    for (const Button* b : buttons) {
        const Canvas* c = canvasOf(*b);
        // An overlay canvas beats one that is not; between equals the higher sort key wins, and a
        // tie keeps the one found first.
        if (!front || (c->overlay() && !front->overlay()) ||
            (c->overlay() == front->overlay() && front->sortKey() < c->sortKey()))
            front = c;
    }
    std::erase_if(buttons, [&](const Button* b) { return canvasOf(*b) != front; });
    const Vec2 from = focus().lastCentre.value_or(
        Vec2{static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2});
    if (const auto i = SpatialNavigation::closestTo(from, rectsOf(buttons))) {
        set(buttons[*i]);
        return true;
    }
    return false;
}

void KeyboardFocus::showFirstOrKeepLooking() {
    if (!showFirst()) focus().lookingFrames = kLookingFrames;
}

void KeyboardFocus::move(Direction direction) {
    Button* now = current();
    if (!now) {
        showFirstOrKeepLooking();
        return;
    }
    const auto buttons = reachableButtons();
    if (FocusGroup* group = now->gameObject().getComponentInParent<FocusGroup>()) {
        // Left and right keep to the row: its end is the group's edge.
        const Rect from = screenRect(*now);
        const bool across = direction == Direction::Left || direction == Direction::Right;
        std::vector<Button*> members;
        for (Button* b : buttons) {
            if (b->gameObject().getComponentInParent<FocusGroup>() != group) continue;
            const Rect r = screenRect(*b);
            // Two buttons share a row when their heights overlap: 100 to 150 meets 140 to 190, but
            // not 150 to 200, which only touches it.
            if (!across || (r.y < from.y + from.h && from.y < r.y + r.h)) members.push_back(b);
        }
        if (const auto i = SpatialNavigation::nearest(from, direction, rectsOf(members))) {
            set(members[*i]);
            return;
        }
        // True from atEdge means the group dealt with the move; otherwise it goes on to all
        // reachable buttons, in the group or not.
        if (group->atEdge && group->atEdge(direction)) return;
    }
    if (const auto i = SpatialNavigation::nearest(screenRect(*now), direction, rectsOf(buttons))) set(buttons[*i]);
}

void KeyboardFocus::activate() {
    Button* now = current();
    if (!now) {
        showFirstOrKeepLooking();
        return;
    }
    // As a press and release on it would: the button is selected, then clicked.
    EventSystem::setSelectedGameObject(&now->gameObject());
    now->click();
}

void KeyboardFocus::processFrame() {
    Canvas::followCameras();
    if (Button* b = current(); b && !reachable(*b)) hide();
    // The pointer takes over from the keys.
    auto& s = focus();
    if (Input::getMouseButtonDown(0)) {
        hide();
        s.lookingFrames = 0;
    } else if (s.lookingFrames > 0 && !current()) {
        // A key found nothing a moment ago: the first button that comes within reach takes the focus.
        --s.lookingFrames;
        // Success sets the count to 0 through set(); otherwise the search ends once the count has
        // run down from kLookingFrames.
        showFirst();
    }

    static constexpr std::pair<Key, Direction> kArrows[] = {
        {Key::Left, Direction::Left}, {Key::Right, Direction::Right}, {Key::Up, Direction::Up}, {Key::Down, Direction::Down}};
    // Two arrows in one frame make two moves, in the order of the table.
    for (const auto& [key, direction] : kArrows)
        if (Input::getKeyDown(key)) move(direction);

    bool enter = Input::getKeyDown(Key::Enter), space = Input::getKeyDown(Key::Space);
    // Asked after the arrows, so a focus they have just shown makes Confirm an Enter.
    if (Input::getKeyDown(Key::Confirm)) (current() ? enter : space) = true;
    if (enter) activate();
    if (space) InputState::tapNow(freePoint());
}

// Forgets the last centre too, so the next focus starts from the middle of the screen.
void KeyboardFocus::reset() { focus() = FocusState{}; }

}  // namespace platform
