// The rewarded-video controller, alive for the whole run of the application. It keeps one
// rewarded ad loaded, shows it when a screen asks for a video with a reward code and, once the
// video has both granted its reward and closed, pays the reward from its per-frame check. It also
// keeps the run's "already continued" mark, which has to outlive the reload a continue performs.
#pragma once

#include <memory>

#include "platform/ads.h"
#include "platform/engine.h"

class AdsControl : public platform::Behaviour {
public:
    static AdsControl* instance;

    // Reward codes: 300 double coins, 1000 + character, 2000 + weapon, 5000 upgrade, 6000 polaroid.
    static constexpr int kDoubleCoins = 300;
    static constexpr int kPolaroid = 6000;
    static constexpr int kUpgrade = 5000;

    std::shared_ptr<platform::RewardedAd> rewardedAd;  // the ad the next video shows; none while loading
    int quelRewarded = -1;            // reward code of the video last asked for; -1 once paid
    bool RewardVideoCompleted = false;  // the viewer earned the reward of the current video
    bool finRewardedVideo = false;      // the video's full-screen content has closed
    bool adsVisible = false;  // a video is on screen
    bool dejaContinued = false;  // the player already used the continue in this run
    bool loadRequested = false;  // a load was asked of the ad service at least once

    void awake() override;
    void update() override;
    void onDestroy() override;

    // False without a held ad; with adsToujours, whether the service would show it now.
    bool rewardedReady(bool adsToujours) const;
    // Asks for a video unless one can already be shown.
    void LoadRewarded();
    void RequestAndLoadRewardedAd();
    void showRewarded(int quelRewarded);
    void popUp();
    bool isVisible() const { return adsVisible; }

    bool getDejaContinued() const { return dejaContinued; }
    void setDejaContinued() { dejaContinued = true; }
    void resetDejaContinued() { dejaContinued = false; }

    // Payouts.
    void resetContinue();
    void donneGift();
    void donneDoubleCoins();
    void retireUneVideoCharacters();
    void retireUneVideoWeapons();
    void retireUneVideoStat();
    void PopupUnlock();

    // Every field by its own name, for --dump-state.
    nlohmann::ordered_json dumpState() const;

private:
    void RegisterEventHandlers(const std::shared_ptr<platform::RewardedAd>& ad);
    void clearVideoFlags();
    bool payout();
    std::string adUnitId() const;

    // Callbacks from the ad service hold this weakly: they are ignored once the controller went.
    std::shared_ptr<AdsControl*> alive_ = std::make_shared<AdsControl*>(this);
};
