/*
 * Holds the run's ad client as a plain, non-owning pointer and looks up the rewarded ad unit.
 */
#include "platform/ads.h"

#include "platform/settings.h"

namespace platform {
namespace {
AdClient* installed = nullptr;
}

AdClient* adClient() { return installed; }

void setAdClient(AdClient* client) { installed = client; }

std::string rewardedAdUnitId(bool development) {
    return Settings::get(development ? "adTestUnitId" : "adUnitId");
}

}  // namespace platform
