/*
 * Turns pointer and key events into the state a game reads during one frame. Events from backends
 * wait in a queue until beginFrame ages the old touches and applies the queue in order. Applying
 * an event updates the touch list and, for the primary finger, mouse button 0 with it. A tap made
 * by a key skips the queue for its down only. Everything sits in one static state without locks,
 * so backends and game share a thread; the edge tap hears of backend events as they arrive.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/edge_tap.h"

namespace platform {
namespace {

enum class EventKind { Down, Move, Up, Cancel };

struct PointerEvent {
    EventKind kind;
    int fingerId;
    Vec2 position;
};

struct State {
    std::vector<Touch> touches;
    std::vector<PointerEvent> queued;
    // beginFrame's lists, kept from frame to frame for their storage.
    std::vector<PointerEvent> later;
    std::vector<int> downsThisFrame;
    unsigned keysQueued = 0;  // one bit per Key
    // Replaced at every beginFrame by the bits queued since the last one, so a press shows for one
    // frame.
    unsigned keysDown = 0;
    bool mouseDown = false, mouseHeld = false, mouseUp = false;
    Vec2 mouse{};
    bool splashFinished = true;
    int screenWidth = 1080, screenHeight = 1920;
};

State& state() {
    static State s;
    return s;
}

// Ended touches stay listed until the next beginFrame but are skipped here, so a finger lifted and
// put down again gets a new entry.
Touch* findTouch(int fingerId) {
    for (auto& t : state().touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// The first finger also drives mouse button 0, as phones do for games written for both.
bool isPrimary(int fingerId) {
    // Touches are listed in the order they landed, so the oldest live one is primary; with none
    // alive, the finger asked about is.
    for (const auto& t : state().touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return t.fingerId == fingerId;
    return true;
}

void apply(const PointerEvent& e) {
    auto& s = state();
    Touch* t = findTouch(e.fingerId);
    switch (e.kind) {
        case EventKind::Down:
            if (t) return;
            if (isPrimary(e.fingerId)) {
                s.mouseDown = true;
                s.mouseHeld = true;
                s.mouse = e.position;
            }
            s.touches.push_back({e.fingerId, TouchPhase::Began, e.position});
            break;
        case EventKind::Move:
            if (!t) return;
            // A finger that lands and moves in one frame stays Began, or the game would miss its
            // start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            t->position = e.position;
            if (isPrimary(e.fingerId)) s.mouse = e.position;
            break;
        case EventKind::Up:
        case EventKind::Cancel:
            if (!t) return;
            // Asked before the phase changes below, since an ended touch is passed over in the
            // search for the primary one.
            if (isPrimary(e.fingerId)) {
                s.mouseUp = true;
                s.mouseHeld = false;
                s.mouse = e.position;
            }
            t->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            t->position = e.position;
            break;
    }
}

// Left has the value 3, so its bit is 1u << 3 = 8.
unsigned keyBit(Key key) { return 1u << static_cast<unsigned>(key); }

}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }
Touch Input::getTouch(int index) {
    auto& t = state().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() { return state().touches; }
bool Input::getMouseButtonDown(int button) { return button == 0 && state().mouseDown; }
bool Input::getMouseButton(int button) { return button == 0 && state().mouseHeld; }
bool Input::getMouseButtonUp(int button) { return button == 0 && state().mouseUp; }
Vec2 Input::mousePosition() { return state().mouse; }
bool Input::getKeyDown(Key key) { return (state().keysDown & keyBit(key)) != 0; }
bool Input::splashFinished() { return state().splashFinished; }

int Screen::width() { return state().screenWidth; }
int Screen::height() { return state().screenHeight; }
void Screen::setSize(int width, int height) {
    state().screenWidth = std::max(1, width);
    state().screenHeight = std::max(1, height);
}

void InputState::pointerDown(int fingerId, Vec2 screen) {
    if (auto* tap = edgeTap()) tap->pointer(PointerEventKind::Down, fingerId, screen);
    state().queued.push_back({EventKind::Down, fingerId, screen});
}
void InputState::pointerMove(int fingerId, Vec2 screen) {
    if (auto* tap = edgeTap()) tap->pointer(PointerEventKind::Move, fingerId, screen);
    state().queued.push_back({EventKind::Move, fingerId, screen});
}
void InputState::pointerUp(int fingerId, Vec2 screen) {
    if (auto* tap = edgeTap()) tap->pointer(PointerEventKind::Up, fingerId, screen);
    state().queued.push_back({EventKind::Up, fingerId, screen});
}
void InputState::pointerCancel(int fingerId, Vec2 screen) {
    if (auto* tap = edgeTap()) tap->pointer(PointerEventKind::Cancel, fingerId, screen);
    state().queued.push_back({EventKind::Cancel, fingerId, screen});
}
void InputState::keyDown(Key key) {
    if (auto* tap = edgeTap()) tap->key(key);
    state().keysQueued |= keyBit(key);
}
// Clears this frame's press only; one already queued for the next frame still shows.
void InputState::consumeKeyDown(Key key) { state().keysDown &= ~keyBit(key); }
// The down is applied outside beginFrame, so the next frame does not count it among its own downs
// and applies the queued up instead of holding it back. The edge tap hears of neither.
void InputState::tapNow(Vec2 screen) {
    apply({EventKind::Down, kKeyTapFinger, screen});
    state().queued.push_back({EventKind::Up, kKeyTapFinger, screen});
}
void InputState::setSplashFinished(bool finished) {
    if (auto* tap = edgeTap()) tap->splash(finished);
    state().splashFinished = finished;
}

void InputState::beginFrame() {
    auto& s = state();
    // Touches that ended last frame are gone; the rest are stationary until an event moves them.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    // Must follow the removal, or ended touches would turn stationary and stay in the list.
    for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
    s.mouseDown = false;
    s.mouseUp = false;
    s.keysDown = s.keysQueued;
    s.keysQueued = 0;
    // A down and an up of one finger in the same frame would hide the tap: keep the up for the next.
    auto& later = s.later;
    auto& downsThisFrame = s.downsThisFrame;
    later.clear();
    downsThisFrame.clear();
    // Take down, up, down of one finger in one frame: the first down is applied, the up is held
    // back, and so is the second down. The next frame applies the up, then the down.
    for (const auto& e : s.queued) {
        const bool downNow = std::find(downsThisFrame.begin(), downsThisFrame.end(), e.fingerId) != downsThisFrame.end();
        if (downNow && (e.kind == EventKind::Up || e.kind == EventKind::Cancel)) {
            later.push_back(e);
            continue;
        }
        // Once one event of a finger waits, its later ones wait as well, to keep their order.
        if (!later.empty() && std::any_of(later.begin(), later.end(), [&](auto& l) { return l.fingerId == e.fingerId; })) {
            later.push_back(e);
            continue;
        }
        if (e.kind == EventKind::Down) downsThisFrame.push_back(e.fingerId);
        apply(e);
    }
    // The held-back events become the start of the next queue, ahead of whatever arrives.
    s.queued.swap(later);
    later.clear();
}

// Drops touches, keys and queued events; the screen size is carried over, and the edge tap, kept
// apart from this state, is untouched.
void InputState::reset() {
    auto& s = state();
    const int w = s.screenWidth, h = s.screenHeight;
    s = State{};
    s.screenWidth = w;
    s.screenHeight = h;
}

EdgeTap*& currentEdgeTap() {
    static EdgeTap* tap = nullptr;
    return tap;
}
EdgeTap* edgeTap() { return currentEdgeTap(); }
void setEdgeTap(EdgeTap* tap) { currentEdgeTap() = tap; }

}  // namespace platform
