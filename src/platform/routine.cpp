/*
 * Turns each co_await on a wait into a record in the RoutineState shared by the routine chain: the
 * small factories build a WaitAwaiter, whose await_suspend notes the suspended frame, the kind of
 * wait and when it may end. Nothing is resumed here. An exception escaping a routine ends the
 * process.
 */
#include "platform/routine.h"

#include <exception>

#include "platform/log.h"
#include "platform/time.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    // Game code throws nothing; an escaping exception is a bug worth stopping for loudly.
    logError("a routine ended with an exception");
    std::terminate();
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    // The promise must have its state by the first wait; a child gets its parent's when awaited.
    RoutineState* s = h.promise().state;
    s->current = h;
    s->wait = kind;
    // Begun inside frame 10, a wait gets resumeFrame 11; outside a frame, 10.
    s->resumeFrame = Time::frameCount() + (Clock::current()->inFrame ? 1 : 0);
    switch (kind) {
        case WaitKind::Seconds: s->resumeAt = Clock::current()->inFixedStep ? Clock::current()->fixedTime + amount
                                                                           : Clock::current()->time + amount;
            break;
        case WaitKind::RealSeconds: s->resumeAt = Clock::current()->unscaledTime + amount; break;
        case WaitKind::EndOfFrame: s->resumeFrame = Time::frameCount(); break;
        case WaitKind::Until: s->predicate = std::move(predicate); break;
        default: break;
    }
}

}  // namespace detail

detail::WaitAwaiter seconds(float s) { return {WaitKind::Seconds, s, {}}; }
detail::WaitAwaiter realtimeSeconds(float s) { return {WaitKind::RealSeconds, s, {}}; }
detail::WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
detail::WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
detail::WaitAwaiter until(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }

}  // namespace platform
