/*
 * Follows the ability selected in StatsScript: update switches the image, and fixedUpdate reads
 * that state to set the scale.
 */
#include "menu/selected_stat_script.h"

#include "menu/clignote_script.h"
#include "menu/stats_script.h"
#include "platform/ui.h"

void SelectedStatScript::awake() {
    if (!image) image = gameObject().getComponent<platform::Image>();
}

void SelectedStatScript::update() {
    if (!image) return;
    const bool selected = StatsScript::instance && StatsScript::instance->getQuelleStat() == quelleCarte;
    if (image->enabled() != selected) image->setEnabled(selected);
}

void SelectedStatScript::fixedUpdate() {
    if (!image) return;
    auto& t = transform();
    if (image->enabled()) {
        const float s = ClignoteScript::instance ? ClignoteScript::instance->getScale() : 1.0f;
        // The scale is written only when it differs. Without a blink clock the highlight stays at
        // full size.
        if (t.localScale().x != s || t.localScale().y != s) t.setLocalScale({s, s, s});
    } else if (t.localScale().x != 0) {
        t.setLocalScale({0, 0, 0});
    }
}
