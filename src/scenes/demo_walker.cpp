/*
 * Moves its object right every frame and traces a lap at each wrap, while a one-second delayed
 * call and a three-blink routine, both begun in start, trace alongside.
 */
#include "scenes/demo_walker.h"

namespace scenes {

void DemoWalker::start() {
    speed *= platform::Random::range(0.8f, 1.2f);
    platform::Trace::event("demo", {{"what", "start"}, {"speed", speed}});
    invoke("lap", [this] { platform::Trace::event("demo", {{"what", "invoke"}, {"laps", laps}}); }, 1.0f);
    startRoutine(blink());
}

void DemoWalker::update() {
    auto p = transform().localPosition();
    p.x += speed * platform::Time::deltaTime();
    if (p.x >= turnAt) {
        // From here to the default turnAt is 1.0 unit, about five seconds at speed 0.2; any
        // overshoot is dropped.
        p.x = -0.7f;
        ++laps;
        platform::Trace::event("demo", {{"what", "lap"}, {"laps", laps}});
    }
    transform().setLocalPosition(p);
}

platform::Routine DemoWalker::blink() {
    for (int i = 0; i < 3; ++i) {
        co_await platform::seconds(0.5f);
        platform::Trace::event("demo", {{"what", "blink"}, {"x", transform().localPosition().x}});
    }
}

}  // namespace scenes
