// The seam between the drawing data (render.h, ui.h) and a renderer. One renderer at a time makes
// itself current; without one, cameras and read-backs do nothing but say so once.
// Engine side only: game code uses render.h and ui.h.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace platform {

class Camera;
class Engine;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The engine's render slot: a window renders the frame now, a headless host only notes that the
    // frame changed and draws when something reads the screen.
    virtual void renderSlot() = 0;
    // Draws `camera` now into its target (or the screen), e.g. for a screenshot.
    virtual void renderCamera(Camera& camera) = 0;
    // Reads `rect` (pixels, bottom-left origin) of the active render target (the screen when none)
    // as RGBA, top row first, into `out` (rect.w × rect.h × 4 bytes). The frame is drawn first if
    // it has not been yet. False when nothing could be read.
    virtual bool readPixels(Rect rect, std::vector<std::uint8_t>& out) = 0;
    // A new scene is being built: what the old one drew or held for later need not stay.
    virtual void sceneLoading() {}
    // The game no longer wants the pictures it asked for ahead and has not shown yet (those it
    // still wants it asks for again): they may go.
    virtual void releaseHeldPictures() {}

    static RenderBackend* current();
    static void setCurrent(RenderBackend* backend);  // nullptr clears
};

}  // namespace platform
