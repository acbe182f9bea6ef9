#include "platform/local/local_time_endpoint.h"

#include <cmath>
#include <string>

#include "platform/driver.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "platform/time.h"

namespace platform {

LocalTimeEndpoint::LocalTimeEndpoint() {
    Http::setStandIn([this](const std::string& url) -> std::optional<HttpResult> {
        if (url != Settings::get("timeEndpoint")) return std::nullopt;
        HttpResult reply;
        if (!base_) {
            reply.error = HttpError::NoConnection;
            reply.reason = "GET " + url + ": no connection (time endpoint off)";
            return reply;
        }
        // Only whole seconds count: a base of 1000 given at 12.5 s answers 1002 at 15.2 s.
        const long elapsed = static_cast<long>(std::floor(Time::unscaledTime() - givenAt_));
        reply.status = 200;
        reply.body = std::to_string(*base_ + elapsed);
        return reply;
    });
    driverHooks().time = [this](std::optional<long> seconds) { answer(seconds); };
}

LocalTimeEndpoint::~LocalTimeEndpoint() {
    driverHooks().time = nullptr;
    Http::setStandIn({});
}

void LocalTimeEndpoint::answer(std::optional<long> seconds) {
    base_ = seconds;
    givenAt_ = Time::unscaledTime();
}

}  // namespace platform
