// Input as the game reads it: touches, the primary pointer (mouse button 0, also driven by the first
// finger as on a phone), the back key, and the start-up splash flag. Screen positions are pixels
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

enum class Key { Escape };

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
    // Something above the game (a system screen) took this frame's key press: the game does not see it.
    static void consumeKeyDown(Key key);
    static void setSplashFinished(bool finished);

    // Called once at the start of every frame: ends finished touches, applies queued events.
    static void beginFrame();
    static void reset();
};

}  // namespace platform
