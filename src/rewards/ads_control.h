// The rewarded-video controller, alive for the whole run of the application. This build has no
// ad client behind it yet: a load request is noted and no video is ever ready or on screen.
#pragma once

#include "platform/engine.h"

class AdsControl : public platform::Behaviour {
public:
    static AdsControl* instance;

    bool adsVisible = false;  // a video is on screen
    bool loadRequested = false;

    void awake() override;
    void onDestroy() override;

    bool rewardedReady(bool /*showNow*/) const { return false; }
    // Asks for a video unless one can already be shown.
    void LoadRewarded();
};
