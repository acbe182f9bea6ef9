/*
 * Offers the video that doubles the run's coins. awake decides whether the button shows,
 * fixedUpdate keeps the label in step with the run's coins, and a click records the amount and
 * asks AdsControl for the video.
 */
#include "flow/double_coins_script.h"

#include "platform/ui.h"
#include "play/game_control.h"
#include "rewards/ads_control.h"

DoubleCoinsScript* DoubleCoinsScript::instance = nullptr;

namespace {
int runCoins() { return GameControl::instance ? GameControl::instance->coinsPartie : 0; }
bool videoCanShow() { return AdsControl::instance && AdsControl::instance->rewardedReady(true); }
}  // namespace

void DoubleCoinsScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    button = gameObject().getComponent<platform::Button>();
    if (gameObject().childCount() > 0) text = gameObject().child(0)->getComponent<platform::Text>();
    if (runCoins() <= 0 || !videoCanShow()) fin();
    else pret = true;
}

void DoubleCoinsScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void DoubleCoinsScript::fixedUpdate() {
    const int n = runCoins();
    // The count starts at 0, so the label is first written when the run has coins.
    if (n == coinsPartie) return;
    coinsPartie = n;
    if (text) text->setText("+" + std::to_string(n) + (n < 2 ? " coin" : " coins"));
}

bool DoubleCoinsScript::hidden() const { return transform().localScale().x == 0; }

void DoubleCoinsScript::clickDoubleCoins() {
    if ((AdsControl::instance && AdsControl::instance->adsVisible) || hidden() || !AdsControl::instance) return;
    // Taken again at the click, since the coins may have changed after the last fixed step.
    coinsPartie = runCoins();
    AdsControl::instance->showRewarded(AdsControl::kDoubleCoins);
}

bool DoubleCoinsScript::isPret() const { return runCoins() > 0 && videoCanShow(); }

// Hides by zero scale and leaves the object active; hidden() reads that scale to refuse clicks.
void DoubleCoinsScript::fin() { transform().setLocalScale({0, 0, 0}); }
