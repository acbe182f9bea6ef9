/*
 * A four-state machine driven by update(): it waits for the score to pass the best score copied in
 * awake(), then steps the growth, the shake and the shrinking once per frame. The shake's length
 * is counted separately in fixedUpdate(), and only while the game state is 1, so it stands still
 * outside play.
 */
#include "flow/new_high_score_script.h"

#include "audio/sounds_control.h"
#include "platform/ui.h"
#include "play/game_control.h"
#include "state/variables.h"

namespace {
constexpr float kWidth = 0.8f;
constexpr float kFullHeight = 0.9f;
constexpr float kStep = 0.15f;
constexpr int kShakeSteps = 60;
}  // namespace

void NewHighScoreScript::awake() {
    Variables* v = Variables::instance;
    if (!v) return;
    if (v->bestScore == 0) v->setNewHighScoreFait();
    if (v->newHighScoreFait) {
        gameObject().setActive(false);
        return;
    }
    if (!image) image = gameObject().getComponent<platform::Image>();
    // A copy, so a later change of the stored best score does not move the threshold that update()
    // compares with.
    bestScore = v->bestScore;
}

void NewHighScoreScript::fixedUpdate() {
    if (state == 2 && GameControl::instance && GameControl::instance->gameState == 1) ++temps;
}

void NewHighScoreScript::update() {
    switch (state) {
        case 0:
            if (bestScore != 0 && GameControl::instance && GameControl::instance->score > bestScore) {
                if (Variables::instance) Variables::instance->setNewHighScoreFait();
                state = 1;
            }
            break;
        case 1: grow(); break;
        case 2: shake(); break;
        default: break;
    }
}

void NewHighScoreScript::grow() {
    if (firstFrame_) {
        firstFrame_ = false;
        if (image) image->setEnabled(true);
        if (SoundsControl::instance) SoundsControl::instance->playValidationSound();
    }
    // The step that would reach 0.9 sets that height exactly and hands over to shake().
    const float y = transform().localScale().y;
    if (y + kStep < kFullHeight) {
        transform().setLocalScale({kWidth, y + kStep, 1});
        return;
    }
    transform().setLocalScale({kWidth, kFullHeight, 1});
    state = 2;
}

void NewHighScoreScript::shake() {
    if (temps < kShakeSteps) {
        // The first shake comes at once, since 0 is a multiple of any `move`; the interval is
        // drawn again at each one.
        if (move > 0 && temps % move == 0) {
            move = platform::Random::range(3, 7);  // 3 to 6
            transform().setLocalPosition(
                {platform::Random::range(-0.005f, 0.005f), platform::Random::range(-0.0025f, 0.0025f), 0});
        }
        return;
    }
    // Still state 2: the badge folds by 0.15 a frame, about six frames from 0.9.
    const float y = transform().localScale().y;
    if (y - kStep > 0) {
        transform().setLocalScale({kWidth, y - kStep, 1});
        return;
    }
    transform().setLocalScale({kWidth, 0, 1});
    if (image) image->setEnabled(false);
    state = 3;
}
