// Input as the game reads it: touches, the primary pointer (mouse button 0, also driven by the first
// finger as on a phone), the keys (the back key, and the desktop's keyboard and gamepad keys that
// the interface's focus turns into taps and clicks), and the start-up splash flag. Screen positions are pixels
// with the origin at the bottom-left, y up. Backends (window, headless driver) feed InputState.
#pragma once

#include <vector>

#include "platform/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
};

// The keys a desktop player has, keyboard and gamepad alike (the gamepad's B is Escape, its d-pad the
// arrows). Their values are stored in recordings: new keys go at the end.
enum class Key : unsigned char {
    Escape,   // the back key (Escape, Android's back, the gamepad's B and Start)
    Space,    // a tap in the play field
    Enter,    // activates the focused button
    Left,
    Right,
    Up,
    Down,
    Confirm,  // the gamepad's A: Enter while a button shows the focus, Space otherwise
};
constexpr int kKeyCount = static_cast<int>(Key::Confirm) + 1;

class Input {
public:
    static int touchCount();
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();

    static bool getMouseButtonDown(int button);
    static bool getMouseButton(int button);
    static bool getMouseButtonUp(int button);
    static Vec2 mousePosition();

    static bool getKeyDown(Key key);

    // The engine's start-up splash has finished (the first frames show it).
    static bool splashFinished();
};

// The screen in pixels.
class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
};

// What backends write; one frame's events are gathered, then beginFrame turns them into state.
class InputState {
public:
    static void pointerDown(int fingerId, Vec2 screen);
    static void pointerMove(int fingerId, Vec2 screen);
    static void pointerUp(int fingerId, Vec2 screen);
    // The system took the touch away (focus lost, gesture): it ends as Canceled, with no click.
    static void pointerCancel(int fingerId, Vec2 screen);
    static void keyDown(Key key);
    // A tap made by a key: a touch at `screen` that begins in this frame and ends at the next
    // frame's start, as a quick finger's would. Called inside the frame, before the interface's events.
    static void tapNow(Vec2 screen);
    static constexpr int kKeyTapFinger = 1000;  // the key tap's finger, clear of real fingers' small ids
    // Something above the game (a system screen) took this frame's key press: the game does not see it.
    static void consumeKeyDown(Key key);
    static void setSplashFinished(bool finished);

    // Called once at the start of every frame: ends finished touches, applies queued events.
    static void beginFrame();
    static void reset();
};

}  // namespace platform
