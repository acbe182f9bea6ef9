/*
 * Carries a rewarded video from loading to payout through callbacks and two flags.
 * RequestAndLoadRewardedAd() fetches an ad and hooks its events, showRewarded() notes the reward
 * code and shows it, and the ad's callbacks set RewardVideoCompleted and finRewardedVideo.
 * update() polls those flags and payout() picks the reward by code. Each payout clears both flags,
 * so one video is not paid again on the next frame. Closing a video, or failing to show it, asks
 * for the next ad.
 */
#include "rewards/ads_control.h"

#include "audio/music_player.h"
#include "audio/sounds_control.h"
#include "flow/canvas_pop_up_script.h"
#include "flow/canvas_transition_script.h"
#include "flow/double_coins_script.h"
#include "menu/menu_control.h"
#include "menu/stats_script.h"
#include "platform/driver.h"
#include "platform/settings.h"
#include "play/game_control.h"
#include "rewards/gift_coins_script.h"
#include "snapshots/canvas_pola_script.h"
#include "state/variables.h"

AdsControl* AdsControl::instance = nullptr;

namespace {

constexpr const char* kGameScene = "GameScene";

// Both ends count: 1999 is still a character code and 2000 is the first weapon code.
bool inRange(int code, int first, int last) { return code >= first && code <= last; }

}  // namespace

// The first controller stays; a later copy (another scene's) goes at the end of the frame.
void AdsControl::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
    platform::driverHooks().dumpState["AdsControl"] = [this] { return dumpState(); };
    // Nothing waits for the service to be ready: the first load simply follows.
    if (auto* client = platform::adClient()) client->initialize([] {});
}

void AdsControl::onDestroy() {
    // A duplicate dropped by awake() also ends here; it must not clear the first controller's
    // instance, dump hook or ad.
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase("AdsControl");
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd.reset();
}

// The payout waits for both the earned reward and the closed video, whichever came last.
void AdsControl::update() {
    if (RewardVideoCompleted && finRewardedVideo) payout();
}

// Runs the payout that matches quelRewarded. A code outside the known ones returns false and
// leaves no trace event.
bool AdsControl::payout() {
    const int code = quelRewarded;
    if (code == kDoubleCoins) donneDoubleCoins();
    else if (inRange(code, 1000, 1999)) retireUneVideoCharacters();
    else if (inRange(code, 2000, 2999)) retireUneVideoWeapons();
    else if (code == kUpgrade) retireUneVideoStat();
    else if (code == kPolaroid) PopupUnlock();
    else return false;
    platform::Trace::event("reward", {{"code", code}});
    return true;
}

bool AdsControl::rewardedReady(bool adsToujours) const {
    if (!rewardedAd) return false;
    return adsToujours ? rewardedAd->canShowAd() : true;
}

void AdsControl::LoadRewarded() {
    // Asks whether the ad can be shown now, not just whether one is held, so an ad that can no
    // longer be shown is replaced.
    if (rewardedReady(true)) return;
    RequestAndLoadRewardedAd();
}

std::string AdsControl::adUnitId() const {
    // Before Variables exists, the flag comes from the settings instead.
    const bool development =
        Variables::instance ? Variables::instance->development : platform::Settings::flag("development");
    return platform::rewardedAdUnitId(development);
}

// Lets go of the held ad before asking for another, so rewardedAd stays null until the callback
// delivers. A failed load is logged and not retried here; the next call to LoadRewarded() tries
// again.
void AdsControl::RequestAndLoadRewardedAd() {
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd.reset();
    loadRequested = true;
    auto* client = platform::adClient();
    if (!client) {
        platform::logError("Rewarded ad failed to load an ad with error : no ad service");
        return;
    }
    // alive_ is the one lasting owner of this pointer, so lock() fails as soon as the controller
    // is destroyed. Capturing this directly would leave a late callback with a dangling pointer.
    std::weak_ptr<AdsControl*> alive = alive_;
    client->loadRewarded(adUnitId(), platform::AdRequest{},
                         [alive](std::shared_ptr<platform::RewardedAd> ad, std::optional<platform::AdError> error) {
                             auto self = alive.lock();
                             if (!self) {
                                 // The controller that would have owned the ad is gone, so the ad
                                 // is released here.
                                 if (ad) ad->destroy();
                                 return;
                             }
                             if (!ad || error) {
                                 platform::logError("Rewarded ad failed to load an ad with error : " +
                                                    (error ? error->message : std::string()));
                                 return;
                             }
                             platform::log("Rewarded ad loaded with response : " + ad->responseInfo());
                             (*self)->rewardedAd = ad;
                             (*self)->RegisterEventHandlers(ad);
                         });
}

void AdsControl::RegisterEventHandlers(const std::shared_ptr<platform::RewardedAd>& ad) {
    std::weak_ptr<AdsControl*> alive = alive_;
    ad->onAdPaid = [](const platform::AdValue& value) {
        platform::log("Rewarded ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
    };
    ad->onAdImpressionRecorded = [] { platform::log("Rewarded ad recorded an impression."); };
    ad->onAdClicked = [] {};
    ad->onAdFullScreenContentOpened = [alive] {
        auto self = alive.lock();
        if (!self) return;
        if (MusicPlayer::instance) MusicPlayer::instance->pauseMusic();
        if (SoundsControl::instance) SoundsControl::instance->pauseSounds();
        (*self)->adsVisible = true;
    };
    // Marks the video as closed, brings the sound back and starts loading the next ad. The payout
    // itself is left to update().
    ad->onAdFullScreenContentClosed = [alive] {
        auto self = alive.lock();
        if (!self) return;
        (*self)->finRewardedVideo = true;
        if (MusicPlayer::instance) MusicPlayer::instance->playMusic();
        if (SoundsControl::instance) SoundsControl::instance->playSounds();
        (*self)->adsVisible = false;
        (*self)->RequestAndLoadRewardedAd();
    };
    // finRewardedVideo is not set here, since no video was watched; the player gets the pop-up and
    // a new ad is requested.
    ad->onAdFullScreenContentFailed = [alive](const platform::AdError&) {
        auto self = alive.lock();
        if (!self) return;
        (*self)->adsVisible = false;
        (*self)->popUp();
        (*self)->RequestAndLoadRewardedAd();
    };
}

// Callers check rewardedReady(true) first; without a held ad nothing is shown and nothing can be
// paid, and the player is told why.
void AdsControl::showRewarded(int code) {
    // Cleared first so that a reward earned earlier cannot be paid under the new code.
    RewardVideoCompleted = false;
    if (!rewardedAd) {
        popUp();
        return;
    }
    // Set only once an ad is known to be held; a refused request leaves the previous code as it
    // was.
    quelRewarded = code;
    std::weak_ptr<AdsControl*> alive = alive_;
    // The callback just raises a flag; the reward is paid later, from update().
    rewardedAd->show([alive](const platform::AdReward&) {
        if (auto self = alive.lock()) (*self)->RewardVideoCompleted = true;
    });
}

void AdsControl::popUp() {
    if (CanvasPopUpScript::instance) CanvasPopUpScript::instance->Active("INTERNET");
}

void AdsControl::clearVideoFlags() {
    RewardVideoCompleted = false;
    finRewardedVideo = false;
}

// The continue after a lost run needs no video.
void AdsControl::resetContinue() {
    clearVideoFlags();
    quelRewarded = -1;
    platform::Trace::event("reward", {{"code", "continue"}});
    // The reload mark is set before the scene is left, by either of the two ways below.
    if (Variables::instance) Variables::instance->setReload(2);
    if (CanvasTransitionScript::instance) CanvasTransitionScript::instance->fermeture("restart");
    else engine().loadScene(kGameScene);  // a scene without its overlay still resumes the run
}

void AdsControl::donneGift() {
    clearVideoFlags();
    quelRewarded = -1;
    platform::Trace::event("reward", {{"code", "gift"}});
    // go() only plays the shower, so the coins are credited here and count even when no
    // GiftCoinsScript exists.
    if (Variables::instance) Variables::instance->setGiftCoins();
    if (GiftCoinsScript::instance) GiftCoinsScript::instance->go();
}

void AdsControl::donneDoubleCoins() {
    clearVideoFlags();
    quelRewarded = -1;
    // Comes before the reset and fin() because goDoubleCoins() reads the run's amount from
    // DoubleCoinsScript.
    if (GiftCoinsScript::instance) GiftCoinsScript::instance->goDoubleCoins();
    if (GameControl::instance) GameControl::instance->resetCoinsPartie();
    if (DoubleCoinsScript::instance) DoubleCoinsScript::instance->fin();
}

// The character's index is the code less 1000, so 1007 unlocks progress on character 7.
// quelRewarded is therefore reset after the call, not before it.
void AdsControl::retireUneVideoCharacters() {
    clearVideoFlags();
    if (MenuControl::instance) MenuControl::instance->validationVideoCharacter(quelRewarded - 1000);
    quelRewarded = -1;
}

// Same order as for characters, with 2000 taken off: code 2003 gives weapon 3.
void AdsControl::retireUneVideoWeapons() {
    clearVideoFlags();
    if (MenuControl::instance) MenuControl::instance->validationVideoWeapon(quelRewarded - 2000);
    quelRewarded = -1;
}

// No index is drawn from the code, so it can be reset before the call.
void AdsControl::retireUneVideoStat() {
    clearVideoFlags();
    quelRewarded = -1;
    if (StatsScript::instance) StatsScript::instance->validationVideoStat();
}

void AdsControl::PopupUnlock() {
    clearVideoFlags();
    quelRewarded = -1;
    if (CanvasPolaScript::instance) CanvasPolaScript::instance->ValideVideo();
}

nlohmann::ordered_json AdsControl::dumpState() const {
    return {{"rewardedAd", rewardedAd != nullptr},     {"quelRewarded", quelRewarded},
            {"RewardVideoCompleted", RewardVideoCompleted}, {"finRewardedVideo", finRewardedVideo},
            {"adsVisible", adsVisible},                  {"dejaContinued", dejaContinued}};
}
