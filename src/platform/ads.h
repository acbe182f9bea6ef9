// Rewarded videos, shaped like a mobile ad client: initialise the service, load a rewarded ad for
// an ad unit with a completion callback, ask a loaded ad whether it can be shown now, show it with
// an earned-reward callback, and follow its life through its events (paid, impression, clicked,
// full-screen content opened / closed / failed to open); destroy it when done.
//
// Every callback and event runs on the main thread, at the start of a frame, in the order the
// service produced them; none runs inside the call that caused it. A destroyed ad raises no more
// events.
//
// The product's client is the local house ad (platform/local/local_ad_client.h): a full-screen
// card with a count-down drawn over the game. Tests may install a client of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct AdError {
    int code = 0;
    std::string message;
};

// What an impression earned: the value in millionths of the currency unit, ISO 4217 code.
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// A plain request: the game asks for no targeting and passes no extras.
struct AdRequest {};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    // Whether the service would show this ad now (not shown yet, not expired, service reachable).
    virtual bool canShowAd() const = 0;
    // Shows the ad full screen; `onUserEarnedReward` runs once if the viewer earns the reward.
    virtual void show(std::function<void(const AdReward&)> onUserEarnedReward) = 0;
    // The service's description of the response that delivered this ad.
    virtual std::string responseInfo() const = 0;
    // Releases the ad: no further events, and it can no longer be shown.
    virtual void destroy() = 0;

    // Events; set the ones you want before showing.
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;
};

class AdClient {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;

    virtual ~AdClient() = default;
    virtual void initialize(std::function<void()> onComplete) = 0;
    // Exactly one of `ad` and `error` is set when `done` runs.
    virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;
};

// The client of this run: the one installed last, or nullptr when none is (bare engine tests).
AdClient* adClient();
// Installs `client` (nullptr removes it). The caller keeps ownership.
void setAdClient(AdClient* client);

// The rewarded ad unit of the build: "adUnitId", or the network's test unit "adTestUnitId" when
// the development setting is on.
std::string rewardedAdUnitId(bool development);

}  // namespace platform
