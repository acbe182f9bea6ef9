/*
 * Keeps the last server time fetched from the endpoint, for routines that await it. getTime()
 * wipes the old answer, yields until its request is done, then passes the outcome to readReply(),
 * which sets currentTime only if the body parses, so a failed or unreadable reply leaves it at 0.
 */
#include "rewards/time_manager.h"

#include <memory>

#include "platform/driver.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/trace.h"
#include "rewards/time_reply.h"

TimeManager* TimeManager::instance = nullptr;

void TimeManager::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
    url = platform::Settings::get("timeEndpoint");
    platform::driverHooks().dumpState["TimeManager"] = [this] { return dumpState(); };
}

// One request of its own when it first becomes active; the gift's checks make theirs.
void TimeManager::start() {
    if (instance == this) startRoutine(getTime());
}

void TimeManager::onDestroy() {
    // A copy that removed itself also ends up here; without this test it would clear the pointer
    // and the dump entry of the live object.
    if (instance != this) return;
    instance = nullptr;
    platform::driverHooks().dumpState.erase("TimeManager");
}

platform::Routine TimeManager::getTime() {
    currentTime = 0;
    timeData.clear();
    // The request is a local of the coroutine, so it outlives the frames spent waiting and the
    // lambda's reference to it stays valid.
    std::shared_ptr<platform::HttpRequest> request = platform::Http::get(url);
    co_await platform::until([&] { return request->done(); });
    readReply(request->ok(), request->body(), request->reason());
}

void TimeManager::readReply(bool ok, const std::string& body, const std::string& reason) {
    timeData = ok ? body : std::string();
    if (!ok) {
        platform::log("TimeManager: no time: " + reason);
    } else if (auto seconds = rewards::parseTimeReply(timeData)) {
        currentTime = *seconds;
    } else {
        platform::logWarning("TimeManager: the reply of " + url + " is not a whole number of seconds");
    }
    platform::Trace::event("time", {{"ok", currentTime != 0}, {"value", currentTime}});
}

nlohmann::ordered_json TimeManager::dumpState() const {
    return {{"url", url}, {"timeData", timeData}, {"currentTime", currentTime}};
}
