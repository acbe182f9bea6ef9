// What enters a run from outside, as the engine's edges hand it in: the input the host delivers,
// focus changes, clicks and stand-in commands from the driver. A recorder listens here; nothing
// listens in an ordinary run, so each edge pays one pointer test.
#pragma once

#include <string_view>

#include "platform/input.h"

namespace platform {

enum class PointerEventKind : unsigned char { Down, Move, Up, Cancel };

class EdgeTap {
public:
    virtual ~EdgeTap() = default;
    virtual void pointer(PointerEventKind kind, int fingerId, Vec2 screen) = 0;
    virtual void key(Key key) = 0;
    virtual void splash(bool finished) = 0;
    virtual void pause(bool paused) = 0;
    // A click queued on a button by name (the driver's `press`, autoplay).
    virtual void click(std::string_view buttonName) = 0;
    // A driver command to a stand-in ("ads", "time", "service") with its argument.
    virtual void standIn(std::string_view hook, std::string_view argument) = 0;
};

EdgeTap* edgeTap();
void setEdgeTap(EdgeTap* tap);

}  // namespace platform
