/*
 * Plays a run frame by frame, in a window or headless, feeding it the script's commands. Each
 * step() applies the commands due, releases earlier taps, lets autoplay act, pumps the host and
 * then runs one engine frame. Input therefore reaches InputState before the frame that reads it.
 * The recorder, the frame statistics and the captures hook into the same step, and finish() writes
 * the statistics once stepping is over.
 */
#include "app/headless_driver.h"

#include <algorithm>
#include <optional>

#include "platform/driver.h"
#include "platform/input.h"

namespace app {

using platform::Vec2;

HeadlessDriver::HeadlessDriver(platform::Engine& engine, platform::Host& host, Script script, const Options& options)
    : engine_(engine), host_(host), script_(std::move(script)), options_(options), memory_(engine, options.memoryEvery) {}

// Both axes scale by the width. On a 1080 by 1920 screen, (0.2, -0.1) becomes x = 0.7 * 1080 = 756
// and y = 960 - 108 = 852.
Vec2 HeadlessDriver::toScreen(float x, float y) const {
    if (auto& hook = platform::driverHooks().worldToScreen) return hook({x, y});
    // No camera yet: the game's framing, a field one unit wide centred on the origin.
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    return {(x + 0.5f) * w, h * 0.5f + y * w};
}

// The driver's own warnings go into the recording too, so a replay's trace carries them.
void HeadlessDriver::warn(const std::string& text) {
    if (auto* tap = platform::edgeTap()) tap->standIn("warning", text);
    platform::logWarning(text);
}

void HeadlessDriver::reportUnavailable(const std::string& command) {
    // insert() reports whether the name is new, so a command repeated through the script warns
    // once.
    if (reported_.insert(command).second) warn("script command \"" + command + "\" is not available in this build; ignored");
}

void HeadlessDriver::apply(const ScriptCommand& c) {
    using platform::InputState;
    auto& hooks = platform::driverHooks();
    switch (c.kind) {
        case CommandKind::Tap: {
            const Vec2 s = toScreen(c.x, c.y);
            InputState::pointerDown(0, s);
            // The release waits for the next frame, so the game gets a frame with the finger down:
            // a tap at frame 10 goes up at frame 11.
            pendingUps_.push_back({c.frame + 1, s});
            break;
        }
        case CommandKind::Down: InputState::pointerDown(0, toScreen(c.x, c.y)); break;
        case CommandKind::Move: InputState::pointerMove(0, toScreen(c.x, c.y)); break;
        case CommandKind::Up: InputState::pointerUp(0, toScreen(c.x, c.y)); break;
        case CommandKind::Back: InputState::keyDown(platform::Key::Escape); break;
        case CommandKind::Key:
        case CommandKind::Pad: InputState::keyDown(c.key); break;
        case CommandKind::Background: engine_.sendApplicationPause(true); break;
        case CommandKind::Foreground: engine_.sendApplicationPause(false); break;
        case CommandKind::Press:
            if (!hooks.press) reportUnavailable("press");
            else if (!hooks.press(c.text))
                warn("script:" + std::to_string(c.line) + ": no button named " + c.text);
            break;
        case CommandKind::Ads:
            // The tap is told before the hook is looked up, so the command is noted even when no
            // hook takes it.
            if (auto* tap = platform::edgeTap()) tap->standIn("ads", c.text);
            if (hooks.ads) hooks.ads(c.text);
            else reportUnavailable("ads");
            break;
        case CommandKind::Time:
            if (auto* tap = platform::edgeTap()) tap->standIn("time", c.text == "off" ? "off" : std::to_string(c.number));
            if (!hooks.time) reportUnavailable("time");
            else hooks.time(c.text == "off" ? std::nullopt : std::optional<long>(c.number));
            break;
        case CommandKind::Service:
            if (auto* tap = platform::edgeTap()) tap->standIn("service", c.text);
            if (hooks.service) hooks.service(c.text == "ok");
            else reportUnavailable("service");
            break;
        // Only a flag: step() sees it after this command, skips the rest of the frame's commands
        // and ends without running the engine.
        case CommandKind::Quit: quit_ = true; break;
    }
}

long HeadlessDriver::run() {
    while (step()) {
    }
    finish();
    return frame_;
}

// The first call plays frame 0, and later calls advance the number before anything else. Once
// ended_ is set, every call returns false.
bool HeadlessDriver::step() {
    if (ended_) return false;
    if (!started_) {
        started_ = true;
        windowed_ = !options_.headless;
        // Headless, a run without --frames or --autoplay ends with its script; a window stays until closed.
        untilScriptEnds_ = !windowed_ && options_.frames < 0 && !options_.autoplay;
        // Reading the last command's frame relies on the script being in frame order, as does the
        // next_ cursor below.
        lastScripted_ = script_.commands.empty() ? 0 : script_.commands.back().frame;
        if (!options_.frameStats.empty()) stats_.emplace(options_.frames);
    } else {
        ++frame_;
    }
    // With frames at 3, frames 0, 1 and 2 are played. A script whose last command is at frame 10
    // plays through frame 11, which leaves time for a final tap's release.
    if ((options_.frames >= 0 && frame_ >= options_.frames) ||
        (untilScriptEnds_ && frame_ > lastScripted_ + 1 && pendingUps_.empty()))
        return end();
    // A window waits out the rest of the previous frame here: that wait is not the frame's work.
    const double seconds = windowed_ ? host_.nextFrameSeconds() : kFrameSeconds;
    if (stats_) stats_->frameStarts();
    while (next_ < script_.commands.size() && script_.commands[next_].frame == frame_ && !quit_)
        apply(script_.commands[next_++]);
    if (quit_) return end();
    for (auto it = pendingUps_.begin(); it != pendingUps_.end();) {
        if (it->frame == frame_) {
            platform::InputState::pointerUp(0, it->screen);
            it = pendingUps_.erase(it);
        } else {
            ++it;
        }
    }
    if (options_.autoplay && platform::driverHooks().autoplay) platform::driverHooks().autoplay();
    // Events are pumped headless too, but only a window can end the run here.
    if (!host_.pumpEvents() && windowed_) return end();  // the window was closed
    // The engine runs on the length the recorder hands back, so the recorded run and the played
    // one share the same value.
    engine_.frame(recorder_ ? recorder_->frame(seconds) : seconds);
    if (recorder_) recorder_->endFrame();
    memory_.afterFrame(frame_ + 1);
    if (windowed_) {
        if (stats_) stats_->presentStarts();
        host_.present();
        if (stats_) stats_->presentEnds();
    }
    // Taken before the captures, so writing pictures does not count as the frame's CPU time.
    if (stats_) stats_->frameEnds();
    for (const auto& c : options_.captures)
        if (c.frame == frame_) host_.capture(c.file);
    return true;
}

bool HeadlessDriver::end() {
    ended_ = true;
    return false;
}

// Dropping stats_ makes a second call harmless: run() calls this itself, and StartedRun::finish()
// calls it again.
void HeadlessDriver::finish() {
    if (!stats_) return;
    stats_->finish();
    stats_->write(options_.frameStats);
    stats_.reset();
}

}  // namespace app
