#include "rewards/ads_control.h"

AdsControl* AdsControl::instance = nullptr;

void AdsControl::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void AdsControl::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsControl::LoadRewarded() {
    if (rewardedReady(true)) return;
    loadRequested = true;
    platform::log("AdsControl: rewarded video requested");
}
