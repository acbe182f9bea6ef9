/*
 * Offers a timed gift whose due time is compared with a time fetched through TimeManager.
 * CheckTime() stores an arrived time and raises timeInternetSet; update() then either starts the
 * count-down or shows READY and arms the button. tick() runs the count-down locally and asks for
 * the time again at its end. A tap on the armed button starts CheckTimeNew(), which pays, saves
 * the next due time and so leads back to the count-down.
 */
#include "rewards/gift_script.h"

#include <cmath>

#include "audio/sounds_control.h"
#include "flow/canvas_pop_up_script.h"
#include "platform/driver.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "rewards/ads_control.h"
#include "rewards/time_manager.h"
#include "state/variables.h"

using platform::Time;

namespace {

constexpr const char* kReady = "READY";

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void playClick() {
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
}

bool videoOnScreen() { return AdsControl::instance && AdsControl::instance->isVisible(); }

}  // namespace

void GiftScript::start() {
    if (!image) image = gameObject().getComponent<platform::Image>();
    // Without a saved due time this is 0, and the gift is ready as soon as any time arrives.
    giftTime = Variables::instance ? Variables::instance->giftTime : 0;
    platform::driverHooks().dumpState["GiftScript"] = [this] { return dumpState(); };
    startCheck();
}

// Hidden with the start screen: its routines stop, a payout check among them.
void GiftScript::onDisable() { paying_ = false; }

void GiftScript::onDestroy() { platform::driverHooks().dumpState.erase("GiftScript"); }

void GiftScript::startCheck() { startRoutine(CheckTime()); }

// Asks the server's time; only a time that arrived changes anything.
platform::Routine GiftScript::CheckTime() {
    if (!TimeManager::instance) co_return;
    co_await TimeManager::instance->getTime();
    // The instance is looked up again because it may have gone during the wait. A time of 0 counts
    // as no answer.
    const int now = TimeManager::instance ? TimeManager::instance->currentTime : 0;
    if (now == 0) co_return;
    currentTime = now;
    timeInternetSet = true;
}

// The payout: the server must confirm that the gift's time has come.
platform::Routine GiftScript::CheckTimeNew() {
    // Held for the length of the request, so that a second tap cannot start a second payout.
    paying_ = true;
    if (TimeManager::instance) co_await TimeManager::instance->getTime();
    paying_ = false;
    const int now = TimeManager::instance ? TimeManager::instance->currentTime : 0;
    if (now == 0 || now < giftTime) {
        // Back to "no time yet": the next tap asks again, and a time that arrives offers the gift.
        timeInternetSet = false;
        setLabel("");
        co_return;
    }
    currentTime = now;
    // The next due time is counted from the fetched time and saved before the coins are given.
    giftTime = now + kWaitSeconds;
    if (Variables::instance) Variables::instance->setGiftTime(giftTime);
    timeInternetSet = true;
    platform::Trace::event("gift", {{"state", "paid"}, {"seconds", kWaitSeconds}});
    if (AdsControl::instance) AdsControl::instance->donneGift();
    else if (Variables::instance) Variables::instance->setGiftCoins();  // no controller: the coins still count
}

void GiftScript::update() {
    if (timeInternetSet) {
        if (currentTime < giftTime) {
            // timeInternetSet can stay up for several frames; this guard starts the count-down
            // once instead of refilling tcounter each time.
            if (!countIsReady) {
                countIsReady = true;
                tcounter = giftTime - currentTime;
                platform::Trace::event("gift", {{"state", "wait"}, {"seconds", giftTime - currentTime}});
            }
        } else if (label() != kReady) {
            setLabel(kReady);
            buttonClikable = true;
            platform::Trace::event("gift", {{"state", "ready"}, {"seconds", 0}});
        }
    }
    if (countIsReady) tick();
    // Clearing an old READY also lets the branch above arm the button again when the next time
    // arrives.
    if (!timeInternetSet && tcounter <= 0 && !label().empty()) setLabel("");
    if (button) button->setPressTint(buttonClikable);
}

// Once per second of real time while the count-down runs.
void GiftScript::tick() {
    const float now = Time::realtimeSinceStartup();
    if (now - timeCheck >= 1) {
        timeCheck = now;
        // From the first tick on, the count runs on tcounter alone; a raised flag would have
        // update() compare the old fetched time again.
        timeInternetSet = false;
        tcounter -= 1;
        showTimeLeft();
    }
    if (tcounter <= 0) {
        countIsReady = false;
        giftTime = 0;
        // The end of the count does not arm the button by itself: update() does so once a new time
        // has arrived.
        startCheck();
    }
}

// Splits the seconds left into hours, minutes and seconds. For 3725: 3725 / 3600 gives 1 hour, 62
// - 60 gives 2 minutes, 3725 - 120 - 3600 gives 5 seconds, shown as 01:02:05.
void GiftScript::showTimeLeft() {
    intHeures = static_cast<int>(std::floor(tcounter / 3600));
    intMinutes = static_cast<int>(std::floor(tcounter / 60)) - 60 * intHeures;
    intSecondes = static_cast<int>(std::floor(tcounter)) - 60 * intMinutes - 3600 * intHeures;
    stringHeures = twoDigits(intHeures);
    stringMinutes = twoDigits(intMinutes);
    stringSecondes = twoDigits(intSecondes);
    setLabel(stringHeures + ":" + stringMinutes + ":" + stringSecondes);
}

// The same split as showTimeLeft(), but it returns the text and leaves the fields and the label
// untouched.
std::string GiftScript::labelFor(double seconds) {
    const int h = static_cast<int>(std::floor(seconds / 3600));
    const int m = static_cast<int>(std::floor(seconds / 60)) - 60 * h;
    const int s = static_cast<int>(std::floor(seconds)) - 60 * m - 3600 * h;
    return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
}

// While the gift can be taken, the button switches between scale 1 and 1.1 every kPulseSteps
// steps.
void GiftScript::fixedUpdate() {
    if (!buttonClikable) return;
    if (++temps < kPulseSteps) return;
    temps = 0;
    setButtonScale(buttonTransform().localScale().x > 1 ? 1 : 1.1f);
}

// An armed button starts the payout check. Otherwise, with no count-down running, the tap asks for
// the time again and shows the connection pop-up; during a count-down it does nothing.
void GiftScript::clickGift() {
    if (paying_) return;
    if (buttonClikable && platform::Input::splashFinished() && !videoOnScreen()) {
        playClick();
        buttonClikable = false;
        // The pulse stops with buttonClikable and could otherwise leave the button at 1.1.
        setButtonScale(1);
        startRoutine(CheckTimeNew());
    } else if (tcounter <= 0) {
        playClick();
        startCheck();
        if (CanvasPopUpScript::instance) CanvasPopUpScript::instance->Active("INTERNET");
    }
}

// Back from the background: the count-down restarts from what the server says now.
void GiftScript::onApplicationPause(bool paused) {
    if (paused) return;
    currentTime = 0;
    timeInternetSet = countIsReady = buttonClikable = false;
    // Read again from Variables because tick() sets the local copy to 0 when a count-down ends.
    giftTime = Variables::instance ? Variables::instance->giftTime : 0;
    tcounter = 0;
    timeCheck = 0;
    setButtonScale(1);
    startCheck();
}

platform::Transform& GiftScript::buttonTransform() { return button ? button->gameObject().transform() : transform(); }

void GiftScript::setButtonScale(float s) { buttonTransform().setLocalScale({s, s, 1}); }

const std::string& GiftScript::label() const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    return timeLabel ? timeLabel->text() : none;
}

void GiftScript::setLabel(const std::string& text) {
    if (timeLabel && timeLabel->text() != text) timeLabel->setText(text);
}

nlohmann::ordered_json GiftScript::dumpState() const {
    return {{"currentTime", currentTime},       {"giftTime", giftTime},
            {"timeInternetSet", timeInternetSet}, {"tcounter", tcounter},
            {"countIsReady", countIsReady},     {"buttonClikable", buttonClikable},
            {"timeCheck", timeCheck},           {"intHeures", intHeures},
            {"intMinutes", intMinutes},         {"intSecondes", intSecondes},
            {"stringHeures", stringHeures},     {"stringMinutes", stringMinutes},
            {"stringSecondes", stringSecondes}, {"temps", temps},
            {"label", label()}};
}
