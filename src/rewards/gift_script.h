// The timed gift's button: every four hours of server time, 50 free coins. The label under the
// button counts down ("HH:MM:SS"), shows "READY" when the gift can be taken, and stays empty
// while no server time is known. The wait is measured only against the time endpoint's clock,
// so moving the device's clock changes nothing; coming back from the background restarts the
// count-down from a fresh server time.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/routine.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

class GiftScript : public platform::Behaviour {
public:
    static constexpr int kWaitSeconds = 14401;  // four hours and one second
    static constexpr int kPulseSteps = 31;

    platform::Button* button = nullptr;
    platform::Text* timeLabel = nullptr;
    platform::Image* image = nullptr;

    int currentTime = 0;           // server time of the last successful check
    int giftTime = 0;              // server time from which the gift may be taken; 0 once a count-down ends
    bool timeInternetSet = false;  // a fresh server time not yet used by the count-down
    double tcounter = 0;           // seconds left in the count-down
    bool countIsReady = false;     // the count-down runs
    bool buttonClikable = false;   // the gift can be taken now
    float timeCheck = 0;           // real time of the last count-down tick
    int intHeures = 0, intMinutes = 0, intSecondes = 0;
    std::string stringHeures, stringMinutes, stringSecondes;
    int temps = 0;  // physics steps since the last pulse

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onApplicationPause(bool paused) override;
    void onDisable() override;
    void onDestroy() override;

    void clickGift();

    // "HH:MM:SS" for a number of seconds left.
    static std::string labelFor(double seconds);

    nlohmann::ordered_json dumpState() const;

private:
    platform::Routine CheckTime();
    platform::Routine CheckTimeNew();
    void startCheck();
    void tick();
    void showTimeLeft();
    platform::Transform& buttonTransform();
    void setLabel(const std::string& text);
    const std::string& label() const;
    void setButtonScale(float s);

    bool paying_ = false;  // a payout check is under way: taps wait for it
};
