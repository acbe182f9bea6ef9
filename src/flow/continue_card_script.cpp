/*
 * Fits the card after each frame's updates: growth reads the bar, bottomFor turns that into a
 * lower edge, and fit sets the height and recentres.
 */
#include "flow/continue_card_script.h"

#include <algorithm>

float ContinueCardScript::bottomFor(float growth) const {
    return shortBottom + (fullBottom - shortBottom) * std::clamp(growth, 0.0f, 1.0f);
}

float ContinueCardScript::growth() const {
    if (decline && decline->activeSelf()) return 1;
    if (!bar || slide <= 0) return 0;
    // With declineAt 0.6 and slide 0.1, a bar at 0.65 gives (0.7 - 0.65) / 0.1 = 0.5.
    return std::clamp((declineAt + slide - bar->transform().localScale().x) / slide, 0.0f, 1.0f);
}

void ContinueCardScript::start() { fit(); }

void ContinueCardScript::lateUpdate() { fit(); }

void ContinueCardScript::fit() {
    if (!card) return;
    const float bottom = bottomFor(growth());
    auto& rect = card->rectTransform();
    const platform::Vec2 size{rect.sizeDelta().x, top - bottom};
    if (rect.sizeDelta() == size) return;
    rect.setSizeDelta(size);
    const platform::Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, (top + bottom) / 2, p.z});
}
