// Routines: C++20 coroutines owned by a behaviour and resumed by the engine each frame.
//
//   platform::Routine blink(float gap) {
//       co_await platform::seconds(gap);         // game time; never resumes at time scale 0
//       co_await platform::nextFrame();          // the next frame, after update
//       co_await platform::endOfFrame();         // this frame, after rendering
//       co_await platform::until([&] { return done; });
//       co_await otherRoutine();                 // runs a child to its end
//   }
//   startRoutine(blink(0.5f));
//
// GCC 12 destroys a lambda (or any aggregate) built inside a co_await expression twice: capture
// by reference in until() ([&], [this]), or name the lambda before the co_await, never a
// by-value capture of a string, a shared_ptr or the like written in place.
//
// A routine runs synchronously up to its first wait. It stops when its behaviour's object is
// deactivated or destroyed, or on stopAllRoutines(); a stopped routine's frame is destroyed, so
// locals must not hold anything that needs a final step.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace platform {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

// Shared by every frame of one running routine chain.
struct RoutineState {
    std::coroutine_handle<> current;  // innermost suspended frame
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;   // Seconds: game time; RealSeconds: unscaled time
    long resumeFrame = 0;  // NextFrame: first frame it may resume on
    std::function<bool()> predicate;
    bool done = false;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Finish {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto& p = h.promise();
                    if (p.parent) {
                        p.state->current = p.parent;
                        p.state->wait = WaitKind::None;
                        return p.parent;
                    }
                    p.state->done = true;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Finish{};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child; the parent resumes when the child ends.
    auto operator co_await() && {
        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                child.promise().parent = parent;
                child.promise().state = parent.promise().state;
                child.promise().state->current = child;
                return child;
            }
            void await_resume() const noexcept {}
        };
        return ChildAwaiter{handle_};
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {

struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

detail::WaitAwaiter seconds(float s);          // game time
detail::WaitAwaiter realtimeSeconds(float s);  // real time, ignores the time scale
detail::WaitAwaiter nextFrame();
detail::WaitAwaiter endOfFrame();
detail::WaitAwaiter until(std::function<bool()> predicate);

}  // namespace platform
