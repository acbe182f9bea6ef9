/*
 * Feeds recorded input back to the engine with one cursor, next_, that only moves forward through
 * the records. The constructor installs the object as the Http tap; nextFrame then applies records
 * until it meets a frame, and the caller runs that frame. The following nextFrame call, or finish,
 * compares the trace hash before anything newer is applied. Requests made meanwhile reach expect,
 * which answers them at once or parks them in waiting_ until apply meets their reply.
 */
#include "platform/replayer.h"

#include <charconv>

#include "platform/driver.h"
#include "platform/log.h"
#include "platform/recorder.h"
#include "platform/trace.h"
#include "platform/ui.h"

namespace platform {
namespace {

bool answeredInsideGet(const Record& r) { return r.kind == RecordKind::HttpReply && r.flag; }

void applyStandIn(const std::string& hook, const std::string& argument) {
    auto& hooks = driverHooks();
    if (hook == "warning") logWarning(argument);
    else if (hook == "ads" && hooks.ads) hooks.ads(argument);
    else if (hook == "service" && hooks.service) hooks.service(argument == "ok");
    else if (hook == "time" && hooks.time) {
        // The whole argument must be a number: "90" gives 90, while "90s" or an empty text gives
        // nullopt.
        long seconds = 0;
        const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
        const bool number = ec == std::errc{} && end == argument.data() + argument.size();
        hooks.time(number ? std::optional<long>(seconds) : std::nullopt);
    }
}

}  // namespace

Replayer::Replayer(Engine& engine, ParsedRecording recording) : engine_(engine), recording_(std::move(recording)) {
    // The map points into recording_, which this object owns and leaves unchanged, so the pointers
    // last as long as it does.
    for (const auto& r : recording_.records)
        if (answeredInsideGet(r)) answeredAtOnce_.emplace(r.sequence, &r);
    Http::setTap(this);
    Trace::setHashing(true);
    // Starting value for the check: until a hash record turns up, the trace is expected to stay as
    // it is now.
    expected_ = Recorder::foldHash(Trace::hash());
}

Replayer::~Replayer() {
    Http::setTap(nullptr);
    Trace::setHashing(false);
}

void Replayer::checkPlayedFrame() {
    const auto& records = recording_.records;
    // Hash records and replies given at once that directly follow a frame belong to it, so they
    // are consumed before the comparison. With no hash record, expected_ keeps its earlier value.
    while (next_ < records.size() &&
           (records[next_].kind == RecordKind::TraceHash || answeredInsideGet(records[next_]))) {
        if (records[next_].kind == RecordKind::TraceHash) expected_ = records[next_].hash;
        ++next_;
    }
    // Frames count from 0: after the third frame played_ is 3 and 2 is stored. Later differences
    // do not overwrite it.
    if (!firstDifference_ && Recorder::foldHash(Trace::hash()) != expected_) firstDifference_ = played_ - 1;
}

bool Replayer::nextFrame(double& seconds) {
    if (played_ > 0) checkPlayedFrame();
    const auto& records = recording_.records;
    while (next_ < records.size()) {
        const Record& r = records[next_++];
        if (isFrame(r)) {
            seconds = frameSeconds(r);
            ++played_;
            return true;
        }
        apply(r);
    }
    return false;
}

void Replayer::finish() {
    if (played_ > 0) checkPlayedFrame();
}

void Replayer::apply(const Record& r) {
    switch (r.kind) {
        case RecordKind::Pointer:
            switch (r.pointer) {
                case PointerEventKind::Down: InputState::pointerDown(r.fingerId, r.position); break;
                case PointerEventKind::Move: InputState::pointerMove(r.fingerId, r.position); break;
                case PointerEventKind::Up: InputState::pointerUp(r.fingerId, r.position); break;
                case PointerEventKind::Cancel: InputState::pointerCancel(r.fingerId, r.position); break;
            }
            break;
        case RecordKind::Key: InputState::keyDown(r.key); break;
        case RecordKind::Splash: InputState::setSplashFinished(r.flag); break;
        case RecordKind::Pause: engine_.sendApplicationPause(r.flag); break;
        case RecordKind::Click: EventSystem::queueClick(r.text); break;
        case RecordKind::StandIn: applyStandIn(r.text, r.argument); break;
        case RecordKind::HttpReply:
            // Replies already given by expect have no entry here and are passed over.
            if (auto it = waiting_.find(r.sequence); it != waiting_.end()) {
                Http::finish(*it->second, r.reply);
                waiting_.erase(it);
            }
            break;
        default: break;
    }
}

// Called with the request's sequence number, which must match the recorded one for a reply to be
// found.
void Replayer::expect(long sequence, std::shared_ptr<HttpRequest::State> state) {
    if (auto it = answeredAtOnce_.find(sequence); it != answeredAtOnce_.end()) {
        Http::finish(*state, it->second->reply);
        return;
    }
    waiting_[sequence] = std::move(state);  // answered on its frame, or never if the run ended first
}

}  // namespace platform
