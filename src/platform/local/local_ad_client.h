// The product's rewarded-video client: a house ad served by the game itself. Loads answer on the
// next frame; a shown ad puts a full-screen card over the game with a 5-second count-down (real
// time, so pause and slow motion do not stretch it), earns its reward when the count-down
// completes and offers a close button from then on. Availability follows the setting
// "adsAvailable"; the headless driver's `ads MODE` command changes the behaviour from then on.
//
// All callbacks and events are queued and delivered at the start of a frame, in order, on the
// main thread.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads.h"
#include "platform/engine.h"

namespace platform {

class HouseAdCard;

enum class HouseAdMode {
    Fill,    // ads load; a shown ad plays its count-down card for the viewer
    NoFill,  // loads fail with "no fill" and held ads can no longer be shown
    Earn,    // ads load; a shown ad grants its reward and closes at once
    Close,   // ads load; a shown ad closes at once without the reward
    Fail,    // ads load; a shown ad fails to open
};

std::optional<HouseAdMode> parseHouseAdMode(const std::string& text);

class LocalAdClient : public EngineModule, public AdClient {
public:
    static constexpr float kCountdownSeconds = 5;
    static constexpr double kExpirySeconds = 3600;  // a loaded ad goes stale after an hour
    static constexpr int kErrorInternal = 0;
    static constexpr int kErrorInvalidRequest = 1;
    static constexpr int kErrorNoFill = 3;

    explicit LocalAdClient(Engine& engine);
    ~LocalAdClient() override;

    void initialize(std::function<void()> onComplete) override;
    void loadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;

    void beginFrame() override;

    void setMode(HouseAdMode mode);
    HouseAdMode mode() const;
    // A card is on screen (between opened and closed).
    bool showing() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace platform
