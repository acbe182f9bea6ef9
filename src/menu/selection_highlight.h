// What the selection highlights share: the highlight image of a card shown while its card is the
// selected one, and blinking with the blink clock only inside the centre band.
#pragma once

namespace platform {
class Image;
class Transform;
}  // namespace platform

namespace selection_highlight {

// Per frame: enables the image when the card is selected, disables it otherwise.
void show(platform::Image* image, bool selected);

// Per physics step: inside the centre band the highlight takes the blink clock's scale; outside it
// (when `centreBandOnly`) its scale drops to 0 at once.
void blink(platform::Image* image, platform::Transform& transform, bool centreBandOnly);

}  // namespace selection_highlight
