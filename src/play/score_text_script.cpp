/*
 * Places the score text once, then shrinks it back to normal size after each bigger(). Both disco
 * switches set a colour and pulse, while the slow-motion ones set red without a pulse.
 */
#include "play/score_text_script.h"

#include "platform/ui.h"
#include "play/camera_script.h"

using platform::Vec3;

void ScoreTextScript::awake() {
    if (!text) text = gameObject().getComponent<platform::Text>();
    const Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, CameraScript::halfHeight() * 2 / 3 - 0.02f, p.z});
}

void ScoreTextScript::bigger() { transform().setLocalScale({1.4f, 1.4f, 1}); }

void ScoreTextScript::update() {
    const float scale = transform().localScale().x;
    // At time scale 1 a pulse from 1.4 lasts about eight updates. Half the time scale doubles
    // that, and zero holds the size.
    const float step = 0.05f * platform::Time::timeScale();
    if (scale - step > 1) transform().setLocalScale({scale - step, scale - step, 1});
    else if (scale != 1) transform().setLocalScale({1, 1, 1});
}

void ScoreTextScript::setColour(float red, float green, float blue) {
    r = red;
    g = green;
    b = blue;
    // The text's own alpha is passed back, so a colour change does not disturb its opacity.
    if (text) text->setColor({r, g, b, text->color().a});
}

void ScoreTextScript::activationDisco() {
    setColour(1, 1, 1);
    bigger();
}

void ScoreTextScript::desactivationDisco() {
    setColour(1, 0, 0);
    bigger();
}

void ScoreTextScript::activationRalenti() { setColour(1, 0, 0); }
void ScoreTextScript::descativationRalenti() { setColour(1, 0, 0); }
