// The time endpoint as headless runs see it: no network at all, so runs reproduce. It answers the
// address of the setting "timeEndpoint" (read at each request) and nothing else; other addresses
// go to the network as usual. It starts unreachable; the driver's `time N` makes it answer N
// seconds, counting on with the engine's real time from then on, and `time off` makes it
// unreachable again.
#pragma once

#include <optional>

#include "platform/engine.h"

namespace platform {

class LocalTimeEndpoint : public EngineModule {
public:
    LocalTimeEndpoint();
    ~LocalTimeEndpoint() override;
    LocalTimeEndpoint(const LocalTimeEndpoint&) = delete;
    LocalTimeEndpoint& operator=(const LocalTimeEndpoint&) = delete;

    // The server's seconds from now on, or unreachable (nullopt).
    void answer(std::optional<long> seconds);

private:
    std::optional<long> base_;  // the seconds given, at...
    double givenAt_ = 0;        // ...this real time
};

}  // namespace platform
