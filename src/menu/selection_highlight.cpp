/*
 * Shared by the card highlights: show decides whether the image is enabled, and blink relies on
 * that state when setting the scale.
 */
#include "menu/selection_highlight.h"

#include "menu/clignote_script.h"
#include "menu/menu_control.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace selection_highlight {

void show(platform::Image* image, bool selected) {
    if (image && image->enabled() != selected) image->setEnabled(selected);
}

void blink(platform::Image* image, platform::Transform& transform, bool centreBandOnly) {
    if (!image) return;
    // A true ouSelected means outside the band. Without a MenuControl the card counts as inside.
    const bool outside = centreBandOnly && MenuControl::instance && MenuControl::instance->ouSelected(transform.position().x);
    const float current = transform.localScale().x;
    if (image->enabled() && !outside) {
        const float s = ClignoteScript::instance ? ClignoteScript::instance->getScale() : 1.0f;
        // A disabled image inside the band matches neither branch and keeps its last scale.
        if (current != s) transform.setLocalScale({s, s, s});
    } else if (outside && current != 0) {
        transform.setLocalScale({0, 0, 0});
    }
}

}  // namespace selection_highlight
