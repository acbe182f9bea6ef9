/*
 * Passes a behaviour's delayed calls and routines on to the engine, which keeps them; the enabled
 * flag is the one thing changed here.
 */
#include "platform/behaviour.h"

#include "platform/engine.h"

namespace platform {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled || dead_) return;
    enabled_ = enabled;
    engine().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && !dead_ && gameObject().activeInHierarchy(); }

void Behaviour::invoke(std::string name, std::function<void()> fn, float seconds) {
    // The interval of -1 marks a call that does not repeat.
    engine().scheduleInvoke(*this, std::move(name), std::move(fn), seconds, -1);
}

void Behaviour::invokeRepeating(std::string name, std::function<void()> fn, float delay, float interval) {
    engine().scheduleInvoke(*this, std::move(name), std::move(fn), delay, interval);
}

// A null name means every delayed call of this behaviour, whatever its name.
void Behaviour::cancelInvoke() { engine().cancelInvokes(*this, nullptr); }
void Behaviour::cancelInvoke(const std::string& name) { engine().cancelInvokes(*this, &name); }
bool Behaviour::isInvoking(const std::string& name) const { return engine().hasInvoke(*this, &name); }
bool Behaviour::isInvoking() const { return engine().hasInvoke(*this, nullptr); }

std::uint64_t Behaviour::startRoutine(Routine routine) { return engine().startRoutine(*this, std::move(routine)); }
void Behaviour::stopRoutine(std::uint64_t id) {
    // Id 0 is what startRoutine() returns when nothing started, but the engine takes 0 as "all
    // routines". Without this test, stopping a routine that never started would stop the others.
    if (id != 0) engine().stopRoutines(*this, id);
}
void Behaviour::stopAllRoutines() { engine().stopRoutines(*this, 0); }

}  // namespace platform
