/*
 * Keeps a text showing the stored best score, checking it at each update but setting it only when
 * different.
 */
#include "flow/best_score_script.h"

#include "platform/ui.h"
#include "state/variables.h"

void BestScoreScript::awake() {
    if (!text) text = gameObject().getComponent<platform::Text>();
}

void BestScoreScript::update() {
    if (!text || !Variables::instance) return;
    const std::string best = std::to_string(Variables::instance->bestScore);
    if (text->text() != best) text->setText(best);
}
