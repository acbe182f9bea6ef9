// The game's side of the browser page: what the page's script (the shell's pre-js) is told.
// The data folder itself is the page's IndexedDB, mounted by the page before the game starts.
#pragma once

#include <string>

namespace platform {

class BrowserPage {
public:
    // From now on every file replaced in the data folder is copied into the page's lasting
    // storage (one IndexedDB transaction for all the changes since the last copy).
    static void keepSaves();
    // The canvas's drawing context without the depth and stencil buffers SDL asks for by default:
    // the game draws in 2D and never uses them, and each is one more page-sized buffer the
    // browser clears for every frame. Called before the host opens its window.
    static void leanDrawingContext();
    // From now on the resource loader asks the page whether a folder fetched after start-up (the
    // stages past the first) has arrived; asking puts that package first in line.
    static void followLateContent();
    // Hands the events traced since the last call to the page (Module.quillmoor.trace), when the
    // page asked for them; a no-op otherwise.
    static void publishTrace();
    static void setTracing(bool on);
    // The frame's timings for the page's own measures: the game's logic and physics, and the
    // whole frame (logic, drawing, presenting), in milliseconds.
    static void reportFrame(double logicMs, double frameMs);
    // A line the player must read, shown over the game until the page drops it.
    static void showMessage(const std::string& text);
    static double nowMs();
};

}  // namespace platform
