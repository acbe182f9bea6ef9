#include "play/aiguille_script.h"

#include "flow/canvas_level_up_script.h"
#include "play/game_control.h"
#include "state/variables.h"

namespace {
constexpr int kNoFurtherStage = 9999999;  // the threshold of the last stage

int currentScore() { return GameControl::instance ? GameControl::instance->score : 0; }
}  // namespace

// On the first frame rather than at start: the controller restores a handed-over score in its own
// start, and the progress is measured from that score.
void AiguilleScript::update() {
    if (!pret) {
        setUp();
        pret = true;
    }
    if (!GameControl::instance || GameControl::instance->gameState != 1) return;
    const int score = currentScore();
    if (score > palier || palier == kNoFurtherStage) calcul = 1;
    else calcul = progressAt(score);
    // Rises step by step, but never overshoots and drops at once to a lower target.
    if (maintenant + vitesseScale >= calcul) maintenant = calcul;
    else maintenant += vitesseScale;
    show();
}

void AiguilleScript::setUp() {
    auto* levelUp = CanvasLevelUpScript::instance;
    palier = levelUp ? levelUp->palier : kNoFurtherStage;
    Variables* vars = Variables::instance;
    const int score = currentScore();
    if (vars && vars->reloadState == 2) {
        rapport = vars->rapport;
        calcul = maintenant = progressAt(score);
        show();
        return;
    }
    // A stage that starts on its threshold has no way left to go: no progress per point (and no
    // division by zero).
    const int left = palier - score;
    rapport = left != 0 ? 1.0f / static_cast<float>(left) : 0.0f;
    if (vars) vars->setRapport(rapport);
}

float AiguilleScript::progressAt(int score) const { return 1 - rapport * static_cast<float>(palier - score); }

void AiguilleScript::show() {
    const float fill = 1 - maintenant;
    const platform::Vec3 s = transform().localScale();
    transform().setLocalScale({s.x, fill < 0 ? 0 : fill, s.z});
}
