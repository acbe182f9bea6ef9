/*
 * Runs the bonus text through its states, with the object's local scale as the measure of
 * progress. Activation() may restart it at any point, because it resets the state, the text and
 * the scale together.
 */
#include "play/text_scpecial_script.h"

#include <algorithm>

#include "flow/canvas_level_up_script.h"
#include "platform/ui.h"

using platform::Time;

void TextScpecialScript::awake() {
    if (!text) text = gameObject().getComponent<platform::Text>();
}

void TextScpecialScript::setScale(float s) {
    objectif = {s, s};
    transform().setLocalScale({s, s, 1});
}

float TextScpecialScript::ease(float scale, float target) const {
    // The share of the gap closed is capped at 1, so a frame longer than 1/40 s lands on the
    // target instead of overshooting.
    return scale + (target - scale) * std::clamp(Time::deltaTime() * vitesse, 0.0f, 1.0f);
}

void TextScpecialScript::Activation() {
    state = 1;
    const int points = CanvasLevelUpScript::instance ? CanvasLevelUpScript::instance->points : 0;
    if (text) {
        text->setEnabled(true);
        text->setText("+" + std::to_string(points));
    }
    setScale(1.5f);
}

void TextScpecialScript::update() {
    const float scale = transform().localScale().x;
    if (state == 1) {
        if (scale > 1) {
            // Aiming just below 1 lets the scale cross 1 and end this state. With 0.02 s frames it
            // goes 1.5, 1.092, 1.010, 0.994.
            setScale(ease(scale, 0.99f));
        } else {
            setScale(1);
            temps = Time::realtimeSinceStartup();
            state = 2;
        }
    } else if (state == 2) {
        if (Time::realtimeSinceStartup() - temps > tempsAttente) {
            setScale(1.5f);
            state = 3;
        }
    } else if (state == 3) {
        if (scale > 0.05f) setScale(ease(scale, 0));
        else if (text) text->setEnabled(false);
    }
}
