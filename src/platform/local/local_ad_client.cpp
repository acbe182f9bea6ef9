/*
 * Answers ad requests from inside the process through a queue in a shared Core that is run once a
 * frame. A load creates a HouseAd, whose show() takes Core's single onScreen slot and queues
 * open(). That builds the card, raises the opening events and then either starts the count-down or
 * queues finish(). beginFrame() steps the count-down, queues earn() when it ends and delivers the
 * queue last. The card's buttons only queue their step, so finish() does not destroy the card from
 * within the card's own callback.
 */
#include "platform/local/local_ad_client.h"

#include <vector>

#include "platform/driver.h"
#include "platform/local/house_ad_card.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/web.h"

namespace platform {
namespace {

// Declared ahead because Core holds a pointer to the ad while HouseAd's methods need Core's full
// definition.
class HouseAd;

}  // namespace

// Owned by the client; ads hold it weakly, so one the game keeps after the client is gone finds no
// Core and refuses to show.
struct LocalAdClient::Core {
    explicit Core(Engine& e) : engine(e) {}

    Engine& engine;
    HouseAdMode mode = HouseAdMode::Fill;
    std::vector<std::function<void()>> queue;
    std::vector<std::function<void()>> batch;  // the one being delivered; both keep their storage
    int served = 0;
    // Set from show() on, before the card exists, until finish() or destroy(); it also keeps the
    // ad alive if the game lets go of it.
    std::shared_ptr<HouseAd> onScreen;
    std::unique_ptr<HouseAdCard> card;
    bool counting = false;
    float remaining = 0;

    void post(std::function<void()> fn) { queue.push_back(std::move(fn)); }
    // Only what was queued before this frame's delivery: callbacks that queue more (a closed ad
    // asking for the next one) are answered on a later frame, as a real service would.
    void deliver() {
        if (queue.empty()) return;
        // Callbacks may post while this loop runs; pushing into the vector being iterated could
        // reallocate it.
        batch.swap(queue);
        for (auto& fn : batch) fn();
        batch.clear();
    }
};

namespace {

double now() { return Time::unscaledTime(); }

class HouseAd final : public RewardedAd, public std::enable_shared_from_this<HouseAd> {
public:
    HouseAd(std::weak_ptr<LocalAdClient::Core> core, std::string unit, std::string response)
        : core_(std::move(core)), unit_(std::move(unit)), response_(std::move(response)), loadedAt_(now()) {}

    bool canShowAd() const override { return !refusal(); }

    void show(std::function<void(const AdReward&)> onUserEarnedReward) override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        if (auto why = refusal()) {
            failLater(*core, *why);
            return;
        }
        // Tested before shown_ is set, so an ad turned away here can still be shown later.
        if (core->onScreen) {
            failLater(*core, "Another ad is being shown.");
            return;
        }
        // Set before the Fail test: an ad that fails to open is used up as well.
        shown_ = true;
        onEarned_ = std::move(onUserEarnedReward);
        if (core->mode == HouseAdMode::Fail) {
            failLater(*core, "The ad failed to open its full-screen content.");
            return;
        }
        // The slot is taken now, not in open(), so a second show() in the same frame is refused.
        core->onScreen = shared_from_this();
        // Copied so that a setMode() before open() runs does not change this ad's course.
        const HouseAdMode disposition = core->mode;
        core->post([self = shared_from_this(), disposition] { self->open(disposition); });
    }

    std::string responseInfo() const override { return response_; }

    // Takes effect at once and raises no closed event; steps already queued find destroyed_ set or
    // the slot empty and do nothing.
    void destroy() override {
        destroyed_ = true;
        onEarned_ = nullptr;
        if (auto core = core_.lock(); core && core->onScreen.get() == this) {
            core->card.reset();
            core->counting = false;
            core->onScreen.reset();
        }
    }

    bool testUnit() const { return unit_ == Settings::get("adTestUnitId"); }

    // The count-down completed (or the stand-in was told to grant it at once).
    void earn() {
        // The reward is given at most once; earned_ is set before the call, so re-entry gives
        // nothing.
        if (destroyed_ || earned_ || !onEarned_) return;
        earned_ = true;
        // The callback may call destroy(), which clears onEarned_ while it would still be running.
        auto callback = onEarned_;
        callback(AdReward{"reward", 1});
    }

    // The card goes; the viewer is back in the game.
    void finish() {
        auto core = core_.lock();
        // A second close press, or one queued before destroy(), ends here without another closed
        // event.
        if (!core || core->onScreen.get() != this) return;
        core->card.reset();
        core->counting = false;
        // Emptied before the event so its handler can show the next ad. The queued callable still
        // owns this ad, so raise() may follow.
        core->onScreen.reset();
        raise(onAdFullScreenContentClosed);
    }

    void clicked() {
        raise(onAdClicked);
        const std::string store = Settings::get("storeUrl");
        if (!store.empty()) Web::openUrl(store);
    }

private:
    void open(HouseAdMode disposition) {
        auto core = core_.lock();
        if (!core || destroyed_ || core->onScreen.get() != this) return;
        buildCard(*core);
        raise(onAdFullScreenContentOpened);
        raise(onAdImpressionRecorded);
        raiseWith(onAdPaid, AdValue{0, "XXX"});  // a house ad earns nothing: no currency
        auto self = shared_from_this();
        switch (disposition) {
            case HouseAdMode::Earn:
                earn();
                // Posted during delivery, so the close comes a frame after the reward.
                core->post([self] { self->finish(); });
                break;
            case HouseAdMode::Close:
                core->post([self] { self->finish(); });
                break;
            default:
                core->counting = true;
                core->remaining = LocalAdClient::kCountdownSeconds;
                // A handler of the events above may have destroyed the ad, and its card with it.
                if (core->card) core->card->showRemaining(core->remaining);
                break;
        }
    }

    void buildCard(LocalAdClient::Core& core) {
        std::weak_ptr<HouseAd> weak = weak_from_this();
        std::weak_ptr<LocalAdClient::Core> weakCore = core_;
        // Makes a button callback that queues the given step. Its pointers are weak because Core
        // owns the card: a strong pointer to Core inside the card would be a cycle that keeps both
        // alive.
        auto later = [weak, weakCore](void (HouseAd::*step)()) {
            return [weak, weakCore, step] {
                auto c = weakCore.lock();
                auto ad = weak.lock();
                if (c && ad) c->post([ad, step] { (ad.get()->*step)(); });
            };
        };
        core.card = std::make_unique<HouseAdCard>(core.engine, testUnit(), later(&HouseAd::clicked),
                                                  later(&HouseAd::finish));
    }

    // Empty means the ad may be shown; otherwise the first matching reason is returned. NoFill is
    // tested at each call, so leaving that mode makes a held ad showable again. An ad loaded at
    // 100 s is refused from 3700 s on.
    std::optional<std::string> refusal() const {
        auto core = core_.lock();
        if (!core || destroyed_) return "The ad was destroyed.";
        if (shown_) return "The ad has already been shown.";
        if (core->mode == HouseAdMode::NoFill) return "The ad service cannot be reached.";
        if (now() - loadedAt_ >= LocalAdClient::kExpirySeconds) return "The ad has expired.";
        return std::nullopt;
    }

    void failLater(LocalAdClient::Core& core, std::string message) {
        core.post([self = shared_from_this(), message = std::move(message)] {
            self->raiseWith(self->onAdFullScreenContentFailed, AdError{LocalAdClient::kErrorInternal, message});
        });
    }

    void raise(const std::function<void()>& event) {
        if (destroyed_ || !event) return;
        auto copy = event;  // the handler may replace or clear the event it runs from
        copy();
    }
    template <class Arg>
    void raiseWith(const std::function<void(const Arg&)>& event, const Arg& arg) {
        if (destroyed_ || !event) return;
        auto copy = event;
        copy(arg);
    }

    std::weak_ptr<LocalAdClient::Core> core_;
    std::string unit_;
    std::string response_;
    double loadedAt_;
    bool shown_ = false;
    bool destroyed_ = false;
    bool earned_ = false;
    std::function<void(const AdReward&)> onEarned_;
};

}  // namespace

// Matches exactly, case included; for any other text the driver hook logs a warning and keeps the
// current mode.
std::optional<HouseAdMode> parseHouseAdMode(const std::string& text) {
    if (text == "fill") return HouseAdMode::Fill;
    if (text == "nofill") return HouseAdMode::NoFill;
    if (text == "earn") return HouseAdMode::Earn;
    if (text == "close") return HouseAdMode::Close;
    if (text == "fail") return HouseAdMode::Fail;
    return std::nullopt;
}

LocalAdClient::LocalAdClient(Engine& engine) : core_(std::make_shared<Core>(engine)) {
    // The setting is read only here; later changes go through setMode().
    core_->mode = Settings::flag("adsAvailable") ? HouseAdMode::Fill : HouseAdMode::NoFill;
    setAdClient(this);
    driverHooks().ads = [this](const std::string& text) {
        if (auto mode = parseHouseAdMode(text)) setMode(*mode);
        else logWarning("ads: unknown mode \"" + text + "\" (fill, nofill, earn, close or fail); ignored");
    };
}

// The driver hook captures this, so it must be cleared. Another client installed meanwhile is left
// in place, and answers still queued are dropped.
LocalAdClient::~LocalAdClient() {
    driverHooks().ads = nullptr;
    if (adClient() == this) setAdClient(nullptr);
    core_->card.reset();
    core_->onScreen.reset();
    core_->queue.clear();
}

void LocalAdClient::initialize(std::function<void()> onComplete) {
    if (onComplete) core_->post(std::move(onComplete));
}

void LocalAdClient::loadRewarded(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback done) {
    if (!done) return;
    // An empty id is refused first, so it cannot match a setting that is empty too.
    const bool known = !adUnitId.empty() &&
                       (adUnitId == Settings::get("adUnitId") || adUnitId == Settings::get("adTestUnitId"));
    if (!known) {
        core_->post([done, adUnitId] {
            done(nullptr, AdError{kErrorInvalidRequest, "Invalid ad unit id: \"" + adUnitId + "\""});
        });
        return;
    }
    // Decided when the load is asked for; a mode change before delivery does not alter the answer.
    if (core_->mode == HouseAdMode::NoFill) {
        core_->post([done] { done(nullptr, AdError{kErrorNoFill, "No fill."}); });
        return;
    }
    const std::string response = "{ \"adapter\": \"house\", \"unit\": \"" + adUnitId + "\", \"response\": " +
                                 std::to_string(++core_->served) + " }";
    auto ad = std::make_shared<HouseAd>(core_, adUnitId, response);
    core_->post([done, ad] { done(ad, std::nullopt); });
}

void LocalAdClient::beginFrame() {
    Core& core = *core_;
    if (core.onScreen && core.card && !core.card->alive()) {
        // Someone removed the card (every object destroyed): the viewer is back in the game.
        auto ad = core.onScreen;
        core.card.reset();
        // Delivered by deliver() below in this same frame. With the card already reset, the
        // count-down is skipped and this is not posted twice.
        core.post([ad] { ad->finish(); });
    }
    if (core.counting && core.card) {
        // From 5 s with frames of 0.5 s, the tenth frame reaches 0, shows the close button and
        // delivers the reward.
        core.remaining -= Time::unscaledDeltaTime();
        core.card->showRemaining(core.remaining);
        if (core.remaining <= 0) {
            // Cleared so that later frames do not queue earn() again.
            core.counting = false;
            core.card->showClose();
            auto ad = core.onScreen;
            core.post([ad] { ad->earn(); });
        }
    }
    core.deliver();
}

void LocalAdClient::setMode(HouseAdMode mode) { core_->mode = mode; }

HouseAdMode LocalAdClient::mode() const { return core_->mode; }

bool LocalAdClient::showing() const { return core_->onScreen != nullptr; }

}  // namespace platform
