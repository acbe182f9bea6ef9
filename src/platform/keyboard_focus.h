// The focus of a desktop player's keyboard or gamepad: one button of the screen shows a highlight
// (drawn by the renderer around it), the arrow keys and the d-pad move it to the nearest button in
// their direction, Enter (or the gamepad's A while the focus shows) clicks it, and Space (or A with
// no focus) is a tap in the play field. The focus shows from the first arrow or Enter press and goes
// when the pointer takes over (a press of the mouse or a finger) or its button can no longer be
// pressed (hidden, covered by a pop-up, its scene gone). A key that finds no button to show the
// focus on (a pop-up still sliding in) keeps looking for a second: the first button that comes
// within reach then shows it. The pointer's own paths stay as they are.
#pragma once

#include <functional>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/spatial_navigation.h"

namespace platform {

class Button;
class Canvas;

// The buttons under this object's object walk among themselves first: an arrow that finds none of
// them that way asks `atEdge` (a carousel turns its page there), and only when it declines goes on
// to the rest of the screen.
class FocusGroup : public Component {
public:
    std::function<bool(Direction)> atEdge;
};

class KeyboardFocus {
public:
    // The button showing the focus, nullptr when none does.
    static Button* current();
    // Shows the focus on `button` (nullptr hides it).
    static void set(Button* button);

    // The buttons a player can press now: interactive, on the screen, and the front-most thing
    // under their centre, in the canvases' order.
    static std::vector<Button*> reachableButtons();
    // A button's rectangle on the screen (pixels, origin bottom-left): the bounds of its corners.
    static Rect screenRect(const Button& button);
    static Canvas* canvasOf(const Button& button);
    // A screen point where a press meets no button and nothing that blocks presses, nearest the
    // screen's centre; the centre itself when the whole screen is covered.
    static Vec2 freePoint();

    // Frame start, before the interface's pointer events: turns this frame's keys into focus moves,
    // clicks and taps.
    static void processFrame();
    static void reset();

private:
    static void move(Direction direction);
    static void activate();
    static bool showFirst();
    static void showFirstOrKeepLooking();
};

}  // namespace platform
