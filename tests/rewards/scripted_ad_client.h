// An ad client whose every answer the test gives by hand, in any order a real network could:
// loads stay pending until answered, and a shown ad waits for the test to open, earn, close or
// fail it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace testing_support {

class ScriptedAd : public platform::RewardedAd {
public:
    bool showable = true;
    bool shown = false;
    bool destroyed = false;
    int showCalls = 0;
    std::function<void(const platform::AdReward&)> earned;

    bool canShowAd() const override { return showable && !shown && !destroyed; }
    void show(std::function<void(const platform::AdReward&)> onUserEarnedReward) override {
        ++showCalls;
        shown = true;
        earned = std::move(onUserEarnedReward);
    }
    std::string responseInfo() const override { return "scripted"; }
    void destroy() override { destroyed = true; }

    void open() {
        if (!destroyed && onAdFullScreenContentOpened) onAdFullScreenContentOpened();
    }
    // As on a real network, the reward of a show can arrive after the ad closed and was destroyed.
    void earn() {
        if (earned) earned(platform::AdReward{"reward", 1});
    }
    void close() {
        if (!destroyed && onAdFullScreenContentClosed) onAdFullScreenContentClosed();
    }
    void failToOpen() {
        if (!destroyed && onAdFullScreenContentFailed) onAdFullScreenContentFailed(platform::AdError{0, "no"});
    }
};

class ScriptedAdClient : public platform::AdClient {
public:
    struct Load {
        std::string unit;
        LoadCallback done;
    };
    std::vector<Load> pending;
    std::vector<std::string> units;  // every unit asked for, in order
    int initialisations = 0;

    void initialize(std::function<void()> onComplete) override {
        ++initialisations;
        if (onComplete) onComplete();
    }
    void loadRewarded(const std::string& unit, const platform::AdRequest&, LoadCallback done) override {
        units.push_back(unit);
        pending.push_back({unit, std::move(done)});
    }

    // Answers the oldest pending load with a fresh ad, which is returned.
    std::shared_ptr<ScriptedAd> fill() {
        auto ad = std::make_shared<ScriptedAd>();
        answer(ad, std::nullopt);
        return ad;
    }
    void fail(const std::string& message) { answer(nullptr, platform::AdError{3, message}); }

private:
    void answer(std::shared_ptr<platform::RewardedAd> ad, std::optional<platform::AdError> error) {
        if (pending.empty()) return;
        auto load = std::move(pending.front());
        pending.erase(pending.begin());
        load.done(std::move(ad), std::move(error));
    }
};

}  // namespace testing_support
