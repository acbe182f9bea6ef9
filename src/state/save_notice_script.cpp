/*
 * Watches the count of failed saves and shows a banner for kShowSeconds whenever it changes; one
 * object does this across scenes.
 */
#include "state/save_notice_script.h"

#include "platform/time.h"
#include "platform/trace.h"
#include "state/data_saver.h"

SaveNoticeScript* SaveNoticeScript::instance = nullptr;

void SaveNoticeScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
    // Failures from before this point are not announced.
    failuresSeen_ = DataSaver::failedSaves();
    if (banner) banner->setActive(false);
}

// Real time, so the banner also goes while the game is paused.
void SaveNoticeScript::update() {
    const float now = platform::Time::unscaledTime();
    if (DataSaver::failedSaves() != failuresSeen_) {
        failuresSeen_ = DataSaver::failedSaves();
        // Traced only when the notice appears; a failure while it is up just extends it.
        if (hideAt_ < 0) platform::Trace::event("notice", {{"text", kText}});
        hideAt_ = now + kShowSeconds;
        if (banner) banner->setActive(true);
    } else if (hideAt_ >= 0 && now >= hideAt_) {
        hideAt_ = -1;
        if (banner) banner->setActive(false);
    }
}

void SaveNoticeScript::onDestroy() {
    // A duplicate must not clear the first.
    if (instance == this) instance = nullptr;
}
