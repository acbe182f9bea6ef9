/*
 * Copies the current score into the panel's text each frame, writing it only when the digits have
 * changed.
 */
#include "flow/score_fin_script.h"

#include "platform/ui.h"
#include "play/game_control.h"

void ScoreFinScript::awake() {
    if (!text) text = gameObject().getComponent<platform::Text>();
}

void ScoreFinScript::update() {
    if (!text || !GameControl::instance) return;
    const std::string score = std::to_string(GameControl::instance->score);
    if (text->text() != score) text->setText(score);
}
