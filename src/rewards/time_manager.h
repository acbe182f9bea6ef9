// The game's clock for the timed gift: the time a web endpoint gives, never the device's own.
// One object, alive from its creation to the end of the application; a later copy removes itself.
// Each request clears `currentTime` when it starts and sets it when its reply arrives, so a
// routine that awaited getTime() reads the answer of its own request right after it.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/routine.h"

class TimeManager : public platform::Behaviour {
public:
    static TimeManager* instance;

    std::string url;       // the time endpoint (the build setting "timeEndpoint")
    std::string timeData;  // the text of the last reply; empty while a request is under way
    int currentTime = 0;   // seconds of the last reply; 0 while asking or when it gave no time

    void awake() override;
    void start() override;
    void onDestroy() override;

    // One request: waits for the reply without blocking the frame, then sets `currentTime`.
    platform::Routine getTime();
    int getCurrentTimeNow() const { return currentTime; }

    nlohmann::ordered_json dumpState() const;

private:
    void readReply(bool ok, const std::string& body, const std::string& reason);
};
